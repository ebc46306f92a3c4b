#pragma once
// The game's languages and localised texts: the terms table, the current language and
// the listeners that follow its changes. `shared()` is the one every LocalizedText uses.
#include "engine/l10n/TermsTable.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {

class Localization {
public:
    static Localization& shared();

    // Replaces the table. The current language stays when the new table has it, else the
    // first language becomes current. Listeners are told either way: every text may change.
    void setTable(TermsTable table);
    // Loads a terms file; on failure writes the error to the log (and to `error`), returns
    // false and changes nothing.
    bool loadFile(const std::string& path);
    bool loadFile(const std::string& path, std::string& error);

    // Enabled language names in table order (empty before a table is set).
    const std::vector<std::string>& languages() const { return table_.languages; }
    // False, one log line and no change for a name that is not an enabled language.
    bool setCurrentLanguage(std::string_view name);
    const std::string& currentLanguage() const;
    int currentLanguageIndex() const { return current_; } // -1 before a table is set

    bool hasTerm(std::string_view term) const;
    // The term's text in the current language; an empty text falls back to the first
    // language; a term not in the table gives the term itself and is logged once.
    std::string translate(std::string_view term) const;

    // Called after every change of language or table. Returns an id for removeChangeListener.
    int addChangeListener(std::function<void()> fn);
    void removeChangeListener(int id);

private:
    void notify();

    struct Listener {
        int id;
        std::function<void()> fn;
    };
    TermsTable table_;
    int current_ = -1;
    std::vector<Listener> listeners_;
    int nextListener_ = 0;
    mutable std::unordered_set<std::string> reportedMissing_;
};

} // namespace eng
