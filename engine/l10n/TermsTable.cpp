/*
 * Turns the CSV bytes of a terms file into a lookup table, or into a single error text. loadFile
 * reads the bytes and hands them to parse, which drops a BOM, checks the encoding, splits the text
 * into records and then reads the header and the rows. The first fault ends the parse, so a partly
 * filled table is not returned. A language's position in languages is also the index of its text
 * within each term, and that is the index find takes.
 */
#include "engine/l10n/TermsTable.hpp"

#include "engine/core/Log.hpp"

#include <fstream>

namespace eng {
namespace {

struct Record {
    // Stored because a quoted field may span several lines, so the record's position in the list
    // would not give its line.
    std::size_t line = 0; // where the record starts, 1-based
    std::vector<std::string> fields;
};

// Splits RFC 4180 text into records. LF and CRLF both end a record; inside quotes a
// CRLF is kept as a plain LF so texts do not depend on the editor that saved them.
bool splitCsv(std::string_view text, std::vector<Record>& out, std::string& error) {
    std::size_t line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // One pass builds one record. A line break at the very end of the text adds no further record,
    // while an empty line in between gives a record with one empty field. On failure out still
    // holds the records read before the fault, and error begins with the line number so that the
    // caller can put the source in front.
    while (i < n) {
        Record rec;
        rec.line = line;
        for (;;) {
            std::string field;
            if (i < n && text[i] == '"') {
                // Remembered because an unclosed quote runs on to the end of the text, where line
                // would point far from the cause.
                const std::size_t openedOn = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        error = std::to_string(openedOn) + ": a quoted field is never closed";
                        return false;
                    }
                    const char c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Steps over the CR so that the LF after it is the character counted and
                    // stored below. A CR without an LF stays in the field as it is.
                    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
                    if (text[i] == '\n') ++line;
                    field += text[i];
                    ++i;
                }
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    error = std::to_string(line) + ": unexpected text after a closing quote";
                    return false;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"') {
                        error =
                            std::to_string(line) +
                            ": a quote inside an unquoted field (quote the whole field and double the quote)";
                        return false;
                    }
                    field += text[i++];
                }
            }
            rec.fields.push_back(std::move(field));
            // Going round again even when the comma was the last character adds the empty field
            // behind it: a text of "a," gives two fields.
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            break; // end of record or of text
        }
        if (i < n && text[i] == '\r') {
            if (i + 1 < n && text[i + 1] == '\n') ++i;
            else {
                error = std::to_string(line) + ": a carriage return without a line feed";
                return false;
            }
        }
        if (i < n && text[i] == '\n') {
            ++i;
            ++line;
        }
        out.push_back(std::move(rec));
    }
    return true;
}

// Line (1-based) of the first byte that breaks UTF-8, or 0 when the text is valid.
std::size_t firstBadUtf8Line(std::string_view s) {
    std::size_t line = 1;
    // The lead byte gives the length and the first bits of the code point, and each continuation
    // byte adds six more. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == '\n') ++line;
        std::size_t len;
        std::uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07u;
        } else {
            return line;
        }
        // Must come before the loop below, which would otherwise read past the end when the text
        // stops in the middle of a sequence.
        if (i + len > s.size()) return line;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return line;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
        static constexpr std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The minimum is looked up by sequence length: C0 AF decodes to 0x2F, which is below the
        // 0x80 required of two bytes, so it is refused.
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return line;
        i += len;
    }
    return 0;
}

// Removes spaces and tabs only. Header names and keys go through it, while the texts keep their
// outer spaces.
std::string trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

std::string quotedText(std::string_view s) { return "\"" + Log::escape(s) + "\""; }

} // namespace

// Null covers both an unknown term and an index past the term's texts. The pointer leads into the
// table's own storage, so it must not outlive the table or a change to that entry.
const std::string* TermsTable::find(std::string_view term, std::size_t index) const {
    // NOTE: a std::string key is built per look-up; tables are small and texts change rarely.
    auto it = terms.find(std::string(term));
    if (it == terms.end() || index >= it->second.size()) return nullptr;
    return &it->second[index];
}

std::optional<TermsTable> TermsTable::parse(std::string_view csv, std::string_view source,
                                            std::string& error) {
    const std::string where = Log::escape(source) + ":";
    // Each refusal sets error and returns nullopt in one step. The argument starts with a line
    // number, or with a space when no line applies.
    auto fail = [&](const std::string& what) {
        error = where + what;
        return std::nullopt;
    };
    // Left in place, the mark would become part of the first header cell, which would then not
    // equal "Key".
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3); // spreadsheets like to start with a BOM
    if (const std::size_t bad = firstBadUtf8Line(csv)) return fail(std::to_string(bad) + ": not valid UTF-8");

    std::vector<Record> records;
    std::string csvError;
    if (!splitCsv(csv, records, csvError)) return fail(csvError);
    if (records.empty()) return fail(" empty; expected a header row \"Key,<language>,...\"");

    const Record& header = records.front();
    if (trimmed(header.fields[0]) != "Key")
        return fail(std::to_string(header.line) + ": the first header cell must be \"Key\", found " +
                    quotedText(header.fields[0]));

    TermsTable table;
    // CSV column of each enabled language, in step with table.languages. The header Key,en,-fr,de
    // gives columns 1 and 3, so de has language index 1 but its text is taken from field 3.
    std::vector<std::size_t> enabledColumns;
    for (std::size_t c = 1; c < header.fields.size(); ++c) {
        const std::string name = trimmed(header.fields[c]);
        if (name.empty())
            return fail(std::to_string(header.line) + ": column " + std::to_string(c + 1) +
                        " has no language name");
        // Skipped ahead of the duplicate check, so a disabled language may share its name with an
        // enabled one. Its column still counts towards the width that each row must have.
        if (name.front() == '-') continue;
        for (const auto& known : table.languages)
            if (known == name)
                return fail(std::to_string(header.line) + ": language " + quotedText(name) + " appears twice");
        table.languages.push_back(name);
        enabledColumns.push_back(c);
    }
    if (table.languages.empty()) return fail(std::to_string(header.line) + ": no enabled language");

    const std::size_t columns = header.fields.size();
    // Line on which each key was defined, so that a duplicate can be reported with both places.
    std::unordered_map<std::string, std::size_t> definedOn;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& rec = records[r];
        bool blank = true;
        for (const auto& f : rec.fields) blank = blank && f.empty();
        // Has to precede the column count, since an empty line is a single field and would fail
        // it. The cells are not trimmed here, so a row holding only spaces is not blank.
        if (blank) continue; // empty lines and rows of bare commas
        if (rec.fields.size() != columns)
            return fail(std::to_string(rec.line) + ": " + std::to_string(rec.fields.size()) +
                        " columns, the header has " + std::to_string(columns));
        std::string key = trimmed(rec.fields[0]);
        if (key.empty()) return fail(std::to_string(rec.line) + ": a row with texts but no key");
        if (auto it = definedOn.find(key); it != definedOn.end())
            return fail(std::to_string(rec.line) + ": term " + quotedText(key) + " is already defined on line " +
                        std::to_string(it->second));
        definedOn.emplace(key, rec.line);
        std::vector<std::string> texts;
        texts.reserve(enabledColumns.size());
        for (std::size_t c : enabledColumns) texts.push_back(rec.fields[c]);
        // Copied before the next line moves the key into the map.
        table.keys.push_back(key);
        table.terms.emplace(std::move(key), std::move(texts));
    }
    return table;
}

std::optional<TermsTable> TermsTable::loadFile(const std::string& path, std::string& error) {
    // Binary mode keeps the size from tellg equal to the number of bytes read; splitCsv deals with
    // CRLF itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Log::escape(path) + ": cannot open";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Tested before the buffer is allocated, so an oversized file costs no memory. tellg gives -1
    // on failure, which the same message covers.
    if (size < 0 || static_cast<std::uint64_t>(size) > maxFileBytes) {
        error =
            Log::escape(path) + ": cannot read, or larger than " + std::to_string(maxFileBytes) + " bytes";
        return std::nullopt;
    }
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    // An empty file passes, as reading zero bytes succeeds, and is then reported by parse.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = Log::escape(path) + ": read failed";
        return std::nullopt;
    }
    return parse(text, path, error);
}

} // namespace eng
