#pragma once
// The reference of every registered component type and its fields, as Markdown: how content
// writes each value, its range and unit, and what it does. docs/CONTENT_FIELDS.md is this output
// for the game's types (`liftshot-content fields`); a test keeps the two in step.
#include <ostream>

namespace engine {

void writeFieldReference(std::ostream& out);

}  // namespace engine
