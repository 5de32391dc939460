#pragma once
// The browser build keeps its files in memory; the folder of the preferences store is mounted on
// the browser's IndexedDB (BrowserStorage.js) and copied there after each save, so the progress
// survives a reload of the page. Nothing of this exists in the desktop build.
#ifdef __EMSCRIPTEN__
namespace engine {

/// The folder mounted on the browser's storage before the game starts; the default store lives in
/// it. BrowserStorage.js mounts the same name.
inline constexpr const char* BROWSER_STORAGE_FOLDER = "/persistent";

/// Asks for the mounted folder to be copied to the browser's storage. It happens asynchronously,
/// once the current frame has returned to the browser; requests while a copy runs are folded into one more copy after it.
void CopyToBrowserStorage();

} // namespace engine
#endif
