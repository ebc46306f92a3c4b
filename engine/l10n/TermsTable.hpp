#pragma once
// The table of localised terms, read from a UTF-8 CSV file (RFC 4180 quoting: a field
// in double quotes may hold commas, line breaks and doubled quotes). The first row is
// "Key,<language>,<language>,..."; a language whose header starts with "-" is disabled
// and left out. Every later row is one term: its key, then its text in each language.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct TermsTable {
    std::vector<std::string> languages; // enabled languages, in table order
    // Per term, its text in each enabled language (same order as `languages`; "" when missing).
    std::unordered_map<std::string, std::vector<std::string>> terms;
    std::vector<std::string> keys; // terms in table order

    // The text of `term` in language `index`, or null when the term is not in the table.
    const std::string* find(std::string_view term, std::size_t index) const;

    // Parses CSV text; on failure nullopt and `error` names the source, the line and what is wrong.
    static std::optional<TermsTable> parse(std::string_view csv, std::string_view source, std::string& error);
    // Reads and parses a file; errors name the file.
    static std::optional<TermsTable> loadFile(const std::string& path, std::string& error);

    static constexpr std::size_t maxFileBytes = 16u << 20;
};

} // namespace eng
