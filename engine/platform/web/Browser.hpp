#pragma once
// The browser page around the game (WebAssembly build only): what a phone's browser gives
// in place of the desktop's operating system services.
#include "engine/prefs/PrefsFileSystem.hpp"

#include <string>

namespace eng {
class App;
}

namespace eng::web {

// The browser's own word on the connection (navigator.onLine).
bool online();
// Opens the link in a new tab, with no access back to this page. The caller has checked the
// scheme against the allowlist already.
bool openInNewTab(const std::string& url);
// A short buzz where the phone allows it (navigator.vibrate); false where it does not.
bool vibrate(int milliseconds);

// The store's files: the page's memory file system, written through to IndexedDB after each
// durable step. The page reads IndexedDB in before the game starts.
PrefsFileSystem& storeFiles();

// Runs the app's window frames from the browser's frame callback until the run ends; returns
// at once (the page keeps running), so `app` must outlive the caller's stack. Tells the page
// when the first frame is on screen.
void runFrames(App& app);

} // namespace eng::web
