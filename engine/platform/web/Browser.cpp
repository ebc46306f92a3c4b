#include "engine/platform/web/Browser.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/ScriptPlayer.hpp"
#include "engine/platform/sdl/App.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace eng::web {
namespace {

// clang-format off
EM_JS(int, jsOnline, (), { return navigator.onLine ? 1 : 0; });
EM_JS(int, jsOpen, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1; // noopener hides the new window, so null is the usual answer
});
EM_JS(int, jsVibrate, (int ms), {
    return typeof navigator.vibrate === "function" && navigator.vibrate(ms) ? 1 : 0;
});
// The page's store sync (web/snapfit.pre.js): one IndexedDB transaction per call, queued so
// two never overlap; the page's status shows when everything written is there.
EM_JS(void, jsPersistStore, (), { if (Module.snapfitPersistStore) Module.snapfitPersistStore(); });
EM_JS(void, jsFirstFrame, (), { if (Module.snapfitFirstFrame) Module.snapfitFirstFrame(); });
// clang-format on

class StoreFiles final : public PrefsFileSystem {
public:
    bool makeFolder(const std::filesystem::path& folder) override { return real().makeFolder(folder); }
    bool exists(const std::filesystem::path& file) override { return real().exists(file); }
    ReadStatus read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) override {
        return real().read(file, maxBytes, out);
    }
    std::unique_ptr<File> create(const std::filesystem::path& file) override { return real().create(file); }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return real().rename(from, to);
    }
    // The rename is done in memory; this is the step that makes it outlive the tab. The
    // sync writes the folder as one transaction, so IndexedDB holds the old file or the new.
    bool syncFolder(const std::filesystem::path& folder) override {
        const bool ok = real().syncFolder(folder);
        jsPersistStore();
        return ok;
    }
    bool remove(const std::filesystem::path& file) override { return real().remove(file); }

private:
    static PrefsFileSystem& real() { return PrefsFileSystem::real(); }
};

struct Frames {
    App* app = nullptr;
    bool shown = false;
};
Frames frames; // lives as long as the page

void frame(void* arg) {
    auto& f = *static_cast<Frames*>(arg);
    const FrameResult r = f.app->stepWindow();
    if (r.drawn && !f.shown) {
        f.shown = true;
        jsFirstFrame();
    }
    if (!r.more) {
        emscripten_cancel_main_loop();
        const int code = f.app->closeWindow();
        log("page: the game has ended (" + std::to_string(code) + ")");
    }
}

} // namespace

bool online() { return jsOnline() != 0; }

bool openInNewTab(const std::string& url) {
    jsOpen(url.c_str());
    return true;
}

bool vibrate(int milliseconds) { return jsVibrate(milliseconds) != 0; }

PrefsFileSystem& storeFiles() {
    static StoreFiles files;
    return files;
}

void runFrames(App& app) {
    frames.app = &app;
    // 0: the browser's own frame rate (requestAnimationFrame), paused while the tab is hidden.
    // No simulated infinite loop: unwinding main's stack through the browser's exceptions
    // would destroy what it made, so the caller keeps the app and returns.
    emscripten_set_main_loop_arg(frame, &frames, 0, 0);
}

} // namespace eng::web

// Where a script would touch ("piece:0", "target:1", "node:btn_next", plus an offset in world
// units), in canvas pixels from the lower left: the page's tests touch there. 0 when there is
// no such place (or no game running).
// Frames the game has stepped. The page's tests pace a walkthrough by it, as a scripted run
// does: on a slow machine the browser steps fewer frames than the wall clock would suggest.
extern "C" EMSCRIPTEN_KEEPALIVE double snapfit_frames() { return static_cast<double>(eng::Time::frameCount()); }

extern "C" EMSCRIPTEN_KEEPALIVE int snapfit_locate(const char* at, float dx, float dy, float* out) {
    eng::Scene* scene = eng::web::frames.app ? eng::web::frames.app->windowScene() : nullptr;
    if (!scene || !at || !out) return 0;
    const auto px = eng::ScriptPlayer::locate(*scene, at, {dx, dy});
    if (!px) return 0;
    out[0] = px->x;
    out[1] = px->y;
    return 1;
}
