/*
 * Holds the terms table and the index of the current language, and looks texts up by term and
 * language column. A new table or a real language change updates that state first and then calls
 * the listeners, so a listener that translates again already gets the new texts. Failed loads and
 * unknown language names are logged and leave everything as it was.
 */
#include "engine/l10n/Localization.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace eng {

Localization& Localization::shared() {
    static Localization instance;
    return instance;
}

void Localization::setTable(TermsTable table) {
    // A copy, because currentLanguage() returns a reference into the table replaced on the next
    // line.
    const std::string previous = currentLanguage();
    table_ = std::move(table);
    // Terms missing from the new table get their own log line, even if they were reported for the
    // old one.
    reportedMissing_.clear();
    const auto& langs = table_.languages;
    const auto it = std::find(langs.begin(), langs.end(), previous);
    // The index is looked up again by name, since the same language may sit in another column of
    // the new table.
    if (it != langs.end()) current_ = static_cast<int>(it - langs.begin());
    else current_ = langs.empty() ? -1 : 0;
    notify();
}

bool Localization::loadFile(const std::string& path) {
    std::string error;
    return loadFile(path, error);
}

bool Localization::loadFile(const std::string& path, std::string& error) {
    auto table = TermsTable::loadFile(path, error);
    if (!table) {
        log("Localization: " + error);
        return false;
    }
    setTable(std::move(*table));
    return true;
}

bool Localization::setCurrentLanguage(std::string_view name) {
    const auto& langs = table_.languages;
    const auto it = std::find(langs.begin(), langs.end(), name);
    if (it == langs.end()) {
        log("Localization: unknown language \"" + Log::escape(name) + "\"");
        return false;
    }
    const int index = static_cast<int>(it - langs.begin());
    // Choosing the current language again succeeds without calling the listeners.
    if (index == current_) return true;
    current_ = index;
    notify();
    return true;
}

const std::string& Localization::currentLanguage() const {
    static const std::string none;
    return current_ >= 0 ? table_.languages[static_cast<std::size_t>(current_)] : none;
}

bool Localization::hasTerm(std::string_view term) const { return table_.find(term, 0) != nullptr; }

std::string Localization::translate(std::string_view term) const {
    if (current_ >= 0)
        if (const std::string* text = table_.find(term, static_cast<std::size_t>(current_))) {
            if (!text->empty()) return *text;
            // An empty text still means the term exists, so the first language's column is read
            // without a null check. If that is empty too, the result is an empty string, not the
            // term.
            return *table_.find(term, 0);
        }
    // Also reached while no language is set. emplace reports true only on first insertion, which
    // limits the log to one line per term.
    if (reportedMissing_.emplace(term).second) log("Localization: no term \"" + Log::escape(term) + "\"");
    return std::string(term);
}

int Localization::addChangeListener(std::function<void()> fn) {
    // Ids start at 1 and are not reused after removal, so notify() can't mistake a new listener
    // for a removed one.
    listeners_.push_back({++nextListener_, std::move(fn)});
    return nextListener_;
}

void Localization::removeChangeListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Localization::notify() {
    // A listener may add or remove listeners (a text that hides another); one removed
    // meanwhile is not called, one added meanwhile waits for the next change.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& l : listeners_) ids.push_back(l.id);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        auto fn = it->fn; // the vector may change under the call
        fn();
    }
}

} // namespace eng
