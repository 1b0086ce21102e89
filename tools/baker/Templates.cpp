/*
 * Expands the shorthand of a source file directly in its XML tree. Tables and scatters are first
 * written out as markup text, parsed back and put in place of their element. Only then does a
 * second walk resolve `like`, copying attributes and children from elements that were named
 * earlier in the walk. The order matters, since names and `like` values may themselves come from a
 * table's columns.
 */
#include "baker/Templates.h"

#include <fmt/core.h>

#include <map>
#include <ranges>

#include "baker/Random.h"

namespace baker {
namespace {

/// A table's column: "a b c", "1..5", or "a b|c d" where the values hold blanks.
std::vector<std::string> columnValues(const std::string& column) {
    std::vector<std::string> values;
    // With a bar in the column, blanks belong to the values and ranges are not expanded. Without
    // one, words and ranges mix: "1..3 9" gives 1, 2, 3 and 9.
    if (column.find('|') != std::string::npos) {
        for (const auto value : std::views::split(column, '|')) values.emplace_back(value.begin(), value.end());
        return values;
    }
    for (const std::string& word : splitWords(column)) {
        int first = 0;
        int last = 0;
        if (std::sscanf(word.c_str(), "%d..%d", &first, &last) == 2) {
            for (int n = first; n <= last; ++n) values.push_back(std::to_string(n));
        } else {
            values.push_back(word);
        }
    }
    return values;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a value that contains its own placeholder
    // cannot loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

/// The content once per row, with {column} replaced by the row's value.
std::string expandEach(const Entry& each) {
    std::vector<std::string> rows;
    for (const pugi::xml_attribute column : each.node().attributes()) {
        const std::vector<std::string> values = columnValues(column.value());
        // The first column sets the number of rows, and the others must match it.
        if (rows.empty()) rows.assign(values.size(), each.content());
        if (values.size() != rows.size()) {
            each.fail(fmt::format("column '{}' has {} values for {} rows", column.name(), values.size(), rows.size()));
        }
        for (size_t i = 0; i < rows.size(); ++i) replaceAll(rows[i], fmt::format("{{{}}}", column.name()), values[i]);
    }
    std::string markup;
    for (const std::string& row : rows) markup += row;
    return markup;
}

/// The content `count` times, at random places in `area` and with a random scale and opacity.
std::string expandScatter(const Entry& scatter) {
    scatter.allowOnly({"count", "seed", "area", "scale", "opacity"});
    Random random(static_cast<unsigned>(scatter.number("seed", 1)));
    const auto within = [&](const char* range) {
        const auto limits = scatter.has(range) ? scatter.numbers(range, 2) : std::vector{1.0, 1.0};
        return random.between(limits[0], limits[1]);
    };
    // The four numbers are left, top, width and height: "10 20 100 50" places x between 10 and 110
    // and y between 20 and 70.
    const auto area = scatter.numbers("area", 4);
    std::string markup;
    for (int i = 0; i < scatter.number("count"); ++i) {
        const double x = area[0] + random.between(0, area[2]);
        const double y = area[1] + random.between(0, area[3]);
        const double scale = within("scale");
        markup += fmt::format(R"svg(<g transform="translate({:.1f} {:.1f}) scale({:.2f})" opacity="{:.2f}">{}</g>)svg",
                              x, y, scale, within("opacity"), scatter.content());
    }
    return markup;
}

void expandRepeats(const Entry& parent) {
    // children() returns a list made beforehand, so the loop is not disturbed when elements are
    // moved and removed below.
    for (const Entry& child : parent.children()) {
        if (child.kind() != "each" && child.kind() != "scatter") {
            expandRepeats(child);
            continue;
        }
        const std::string markup = child.kind() == "each" ? expandEach(child) : expandScatter(child);
        pugi::xml_node node = child.node();
        node.remove_children();
        if (!node.append_buffer(markup.data(), markup.size())) child.fail("a table's value breaks the markup");
        // Nested repeats are expanded after the outer values are filled in, so an inner table can
        // use them in its own columns, as in "1..{n}". The results then move out in front of the
        // element, in order, before it is removed.
        expandRepeats(child);
        while (node.first_child()) parent.node().insert_move_before(node.first_child(), node);
        parent.node().remove_child(node);
    }
}

/// Gives `heir` the attributes that it lacks, and puts the children of `base` before its own.
void inherit(pugi::xml_node heir, pugi::xml_node base) {
    for (const pugi::xml_attribute attribute : base.attributes()) {
        if (!heir.attribute(attribute.name())) heir.append_copy(attribute);
    }
    // Going backwards while prepending keeps the children of the base in their order.
    for (pugi::xml_node child = base.last_child(); child; child = child.previous_sibling()) heir.prepend_copy(child);
}

void resolveLikes(const Entry& entry, std::map<std::string, pugi::xml_node>& earlier) {
    // Children come first, so what an heir copies from a base has its own `like` attributes
    // resolved already.
    for (const Entry& child : entry.children()) resolveLikes(child, earlier);
    if (entry.has("like")) {
        const std::vector<std::string> bases = splitWords(entry.text("like"));
        // The last base is applied first and attributes already present are kept. With like="a b",
        // b therefore wins over a, while the children end up as those of a, then b, then the
        // entry's own.
        for (const std::string& base : std::views::reverse(bases)) {
            if (!earlier.contains(base)) entry.fail(fmt::format("nothing before it is named '{}'", base));
            inherit(entry.node(), earlier[base]);
        }
        entry.node().remove_attribute("like");
    }
    // Registered only now, so that later heirs copy the finished element. If a name occurs again,
    // the later element replaces the earlier one for what follows.
    if (entry.has("name")) earlier[entry.name()] = entry.node();
}

}  // namespace

void expandTemplates(const Entry& root) {
    expandRepeats(root);
    // The map starts empty for each root, so `like` reaches only elements of the same file.
    std::map<std::string, pugi::xml_node> earlier;
    resolveLikes(root, earlier);
}

}  // namespace baker
