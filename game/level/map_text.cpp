/*
 * Reads the text of a map into a MapText and writes one back. The parser goes line by line in two
 * modes: outside the grid a line is split into tokens and its first word picks the reader, while
 * inside it the line is taken as cells until "end". Kinds and options are kept as text with their
 * places, without checking them against a kinds table. Faults throw ContentError with line and
 * column.
 */
#include "game/level/map_text.h"

#include <cstdio>

#include "engine/core/content_error.h"
#include "game/level/map_categories.h"
#include "game/level/vector_text.h"

std::string mapCellRange() {
    char text[48];
    // %g drops needless zeros, so 2.0 is written as 2. snprintf cuts the text at the buffer's size
    // instead of writing past it.
    std::snprintf(text, sizeof text, "%g to %g metres", kMapCellMin, kMapCellMax);
    return text;
}

std::string MapPlace::text() const {
    if (line == 0) return {};
    return "line " + std::to_string(line) + (column > 0 ? ", column " + std::to_string(column) : "");
}

const MapOption* MapEntry::option(std::string_view name) const {
    for (const MapOption& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

namespace {

struct Token {
    std::string_view text;
    MapPlace place;
};

// Tokens are views into the text, which must therefore stay alive during the parse.
class MapParser {
public:
    MapParser(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    MapText parse() {
        MapText map;
        size_t start = 0;
        int line = 0;
        // With <= a last line without a newline is still read, and a text ending in a newline
        // yields one more, empty row. After the last row start is size + 1, which ends the loop.
        while (start <= text_.size()) {
            size_t end = text_.find('\n', start);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view row = text_.substr(start, end - start);
            if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
            ++line;
            start = end + 1;
            // Tested before splitting, because in the grid spaces count and words such as "map" or
            // "//" are just cells.
            if (inGrid_) {
                readGridRow(map, row, line);
                continue;
            }
            std::vector<Token> tokens = split(row, line);
            // Only a line that begins with // is a comment; after an object the same mark would be
            // read as an option and refused.
            if (tokens.empty() || tokens[0].text.starts_with("//")) continue;
            std::string_view word = tokens[0].text;
            if (word == "map") readSettings(map, tokens);
            else if (word == "legend") readLegend(map, tokens);
            else if (word == "grid") startGrid(map, tokens, line);
            else if (word == "end") fail(tokens[0].place, "\"end\" without a grid before it");
            else map.objects.push_back(readEntry(tokens, 0, true));
        }
        if (inGrid_) fail({gridStart_, 0}, "the grid is not closed by a line \"end\"");
        return map;
    }

private:
    [[noreturn]] void fail(const MapPlace& place, const std::string& problem) const {
        throw engine::ContentError(file_, place.text(), problem);
    }

    static std::vector<Token> split(std::string_view row, int line) {
        std::vector<Token> out;
        size_t i = 0;
        while (i < row.size()) {
            while (i < row.size() && (row[i] == ' ' || row[i] == '\t')) ++i;
            size_t from = i;
            while (i < row.size() && row[i] != ' ' && row[i] != '\t') ++i;
            // Columns count bytes from 1: in "wall  1,0,2" the tokens stand at columns 1 and 7.
            if (i > from) out.push_back({row.substr(from, i - from), {line, static_cast<int>(from) + 1}});
        }
        return out;
    }

    void readSettings(MapText& map, const std::vector<Token>& tokens) {
        // A line number other than 0 shows that a "map" line was seen, even one without options.
        if (map.settingsPlace.line) fail(tokens[0].place, "a second \"map\" line (the first is on " + map.settingsPlace.text() + ")");
        map.settingsPlace = tokens[0].place;
        map.settings = readOptions(tokens, 1);
    }

    void readLegend(MapText& map, const std::vector<Token>& tokens) {
        if (tokens.size() < 2 || tokens[1].text.size() != 1)
            fail(tokens[0].place, "a legend line is \"legend <one character> <kind> [options]\"");
        char symbol = tokens[1].text[0];
        if (symbol == '.') fail(tokens[1].place, "'.' is plain floor and cannot be given a kind");
        for (const MapLegendEntry& l : map.legend)
            if (l.symbol == symbol)
                fail(tokens[1].place, std::string("'") + symbol + "' is already in the legend (" + l.entry.place.text() + ")");
        if (tokens.size() < 3) fail(tokens[1].place, std::string("no kind given for '") + symbol + "'");
        MapLegendEntry l{symbol, readEntry(tokens, 2, false)};
        // Moves the entry's place to the start of the line, while kindPlace stays at the kind. In
        // "legend k enemy Knife" these are columns 1 and 10.
        l.entry.place = tokens[0].place;
        map.legend.push_back(std::move(l));
    }

    void startGrid(MapText& map, const std::vector<Token>& tokens, int line) {
        if (tokens.size() > 1) fail(tokens[1].place, "nothing may follow \"grid\" on its line");
        if (map.gridLine) fail(tokens[0].place, "a second grid (the first starts on line " + std::to_string(map.gridLine) + ")");
        inGrid_ = true;
        gridStart_ = line;
        // The line of the first row, so row i of the grid stands on line gridLine + i.
        map.gridLine = line + 1;
    }

    void readGridRow(MapText& map, std::string_view row, int line) {
        // Blanks at the end are dropped, but leading spaces stay because they are cells that shift
        // the row. Rows may differ in length, and an empty line is kept as an empty row.
        size_t last = row.find_last_not_of(" \t");
        std::string_view trimmed = last == std::string_view::npos ? std::string_view{} : row.substr(0, last + 1);
        size_t first = trimmed.find_first_not_of(' ');
        // "end" may be indented with spaces, so a row whose only cells spell "end" cannot be
        // written.
        if (first != std::string_view::npos && trimmed.substr(first) == "end") {
            inGrid_ = false;
            return;
        }
        if (size_t tab = trimmed.find('\t'); tab != std::string_view::npos)
            fail({line, static_cast<int>(tab) + 1}, "a tab in the grid (use spaces, one per cell)");
        if (trimmed.size() > static_cast<size_t>(kMapMaxSide))
            fail({line, kMapMaxSide + 1}, "a grid row is longer than " + std::to_string(kMapMaxSide) + " cells");
        if (map.grid.size() == static_cast<size_t>(kMapMaxSide))
            fail({line, 1}, "the grid has more than " + std::to_string(kMapMaxSide) + " rows");
        map.grid.emplace_back(trimmed);
    }

    // `kind [name] [x,y,z] [name=value ...]` from token `at`.
    MapEntry readEntry(const std::vector<Token>& tokens, size_t at, bool placed) {
        MapEntry e;
        e.place = tokens[at].place;
        e.kindPlace = tokens[at].place;
        e.kind = tokens[at].text;
        if (e.kind.find('=') != std::string::npos) fail(tokens[at].place, "expected a kind, got \"" + e.kind + "\"");
        ++at;
        // A category takes two tokens: "enemy" and "Knife" are joined to "enemy Knife", the form
        // in which the kinds table names it.
        if (findMapCategory(e.kind)) {
            if (at >= tokens.size()) fail(e.kindPlace, "\"" + e.kind + "\" needs the name of its kind after it");
            e.kind += " ";
            e.kind += tokens[at].text;
            ++at;
        }
        // Legend entries have no position of their own and leave it empty; an object line must
        // give finite numbers.
        if (placed) {
            if (at >= tokens.size())
                fail(e.kindPlace, "\"" + e.kind + "\" needs a position x,y,z after it");
            e.position = parseVectorText(tokens[at].text);
            if (!e.position || !isFinite(*e.position) || tokens[at].text.find('=') != std::string_view::npos)
                fail(tokens[at].place, "expected a position x,y,z, got \"" + std::string(tokens[at].text) + "\"");
            ++at;
        }
        e.options = readOptions(tokens, at);
        return e;
    }

    std::vector<MapOption> readOptions(const std::vector<Token>& tokens, size_t at) {
        std::vector<MapOption> out;
        for (; at < tokens.size(); ++at) {
            const Token& t = tokens[at];
            // Splits at the first '=', so a=b=c gives the name a and the value b=c. Neither side
            // may be empty.
            size_t eq = t.text.find('=');
            if (eq == std::string_view::npos || eq == 0 || eq + 1 == t.text.size())
                fail(t.place, "expected an option name=value, got \"" + std::string(t.text) + "\"");
            MapOption o{std::string(t.text.substr(0, eq)), std::string(t.text.substr(eq + 1)), t.place};
            for (const MapOption& seen : out)
                if (seen.name == o.name) fail(t.place, "option \"" + o.name + "\" is given twice");
            out.push_back(std::move(o));
        }
        return out;
    }

    std::string_view text_;
    const std::string& file_;
    bool inGrid_ = false;
    int gridStart_ = 0;
};

void writeOptions(std::string& out, const std::vector<MapOption>& options) {
    for (const MapOption& o : options) {
        out += ' ';
        out += o.name;
        out += '=';
        out += o.value;
    }
}

}  // namespace

MapText parseMapText(std::string_view text, const std::string& file) { return MapParser(text, file).parse(); }

// Writes settings, legend, grid and objects in that order, whatever order the map was read in.
// Comments and blank lines outside the grid are not in a MapText and so are lost, as is a "map"
// line without options or a grid without rows.
std::string writeMapText(const MapText& map) {
    std::string out;
    if (!map.settings.empty()) {
        out += "map";
        writeOptions(out, map.settings);
        out += "\n";
    }
    for (const MapLegendEntry& l : map.legend) {
        out += "legend ";
        out += l.symbol;
        out += ' ';
        out += l.entry.kind;
        writeOptions(out, l.entry.options);
        out += "\n";
    }
    if (!map.grid.empty()) {
        out += "grid\n";
        for (const std::string& row : map.grid) {
            out += row;
            out += '\n';
        }
        out += "end\n";
    }
    for (const MapEntry& e : map.objects) {
        out += e.kind;
        if (e.position) {
            out += ' ';
            out += vectorToText(*e.position);
        }
        writeOptions(out, e.options);
        out += "\n";
    }
    return out;
}
