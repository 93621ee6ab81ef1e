/*
 * Writes the registered component types as Markdown, one section per type in name order. Each
 * section compares the type's fields with those of its registered base and lists in a table only
 * the ones the base lacks. The written form, unit and description have their bars escaped, so they
 * stay within one column.
 */
#include "engine/core/field_reference.h"

#include <algorithm>

#include "engine/core/reflect.h"

namespace engine {
namespace {

// A table cell: a "|" would end the cell early.
std::string cell(std::string text) {
    // For "a|b" the bar at 1 becomes two characters and the search resumes at 3; resuming at 2
    // would find the same bar again and never end.
    for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) text.replace(at, 1, "\\|");
    return text;
}

}  // namespace

void writeFieldReference(std::ostream& out) {
    std::vector<const ClassInfo*> classes = ClassRegistry::all();
    // Sorted by name, so the text does not depend on the registry's order.
    std::sort(classes.begin(), classes.end(), [](const ClassInfo* a, const ClassInfo* b) { return a->name < b->name; });
    out << "# Content fields\n\n"
           "Every component type that content can name, with the fields a template may set: how the value\n"
           "is written, the range a number must keep (a value outside it is a content error), its unit and\n"
           "what it does. A type lists the fields it adds to the type it is built on. Generated from the\n"
           "type registry by "
           "`liftshot-content fields > docs/CONTENT_FIELDS.md`; a test fails when the two differ.\n";
    for (const ClassInfo* c : classes) {
        out << "\n## " << c->name << "\n\n";
        if (!c->create) out << "A base of other types: content names those, not this one.\n\n";
        const ClassInfo* base = ClassRegistry::find(c->base);
        if (base) out << "Built on " << base->name << ", with its fields.\n\n";
        std::vector<const FieldInfo*> own;
        // A field counts as inherited by its name alone.
        for (const auto& f : c->fields)
            if (!base || !base->field(f->name)) own.push_back(f.get());
        if (own.empty()) {
            out << (base ? "No fields of its own.\n" : "No fields.\n");
            continue;
        }
        out << "| Field | Written as | Range | Unit | What it does |\n|---|---|---|---|---|\n";
        for (const FieldInfo* f : own)
            out << "| " << f->name << " | " << cell(f->written) << " | " << rangeText(f->hint) << " | "
                << cell(f->hint.unit) << " | " << cell(f->hint.about) << " |\n";
    }
}

}  // namespace engine
