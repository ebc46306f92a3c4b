/*
 * Puts the translation of Term into the first TextTarget among the node's components. Enabling,
 * the first frame, setTerm and each language change all end in write(). The change listener is
 * added in onEnable and removed again in onDisable.
 */
#include "engine/l10n/LocalizedText.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Node.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/l10n/TextTarget.hpp"

namespace eng {

void LocalizedText::setTerm(std::string term) {
    Term = std::move(term);
    refresh();
}

void LocalizedText::refresh() { write(); }

bool LocalizedText::write() {
    // Not being live or having no term counts as success, so onFirstFrame does not report a
    // missing target for it.
    if (!isLive() || Term.empty()) return true;
    for (const auto& c : node().components())
        if (auto* target = dynamic_cast<TextTarget*>(c.get())) {
            target->setText(Localization::shared().translate(Term));
            return true;
        }
    return false;
}

void LocalizedText::onEnable() {
    // Zero stands for no listener, so enabling again while one is held adds no second one.
    if (listener_ == 0) {
        Ref<LocalizedText> self(this);
        listener_ = Localization::shared().addChangeListener([self] {
            if (self) self->refresh();
        });
    }
    refresh();
}

void LocalizedText::onDisable() {
    Localization::shared().removeChangeListener(listener_);
    listener_ = 0;
}

void LocalizedText::onFirstFrame() {
    // Again: a text component attached after this one was not there at enable time.
    if (!write() && !reportedNoTarget_) {
        reportedNoTarget_ = true;
        log("LocalizedText on '" + Log::escape(node().name()) + "': no text component to write into");
    }
}

} // namespace eng
