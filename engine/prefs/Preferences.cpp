/*
 * Keeps preferences in memory and writes only the differences to storage. Reads are answered from
 * values_; edits update it and note the key in changed_, or set clearAll_ when everything is
 * dropped. Save turns these notes into a list of changes and forgets them only once the write
 * succeeds.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/prefs/BrowserStorage.h"

#include <limits>

namespace engine {

Preferences::Preferences(const std::filesystem::path& path) : path_(path) {
    if (path.empty()) throw ArgumentOutOfRange("path", "The preferences path is empty");
    storage_ = PreferencesStorage::Open(path_, values_);
}

Preferences::~Preferences() {
    // Unsaved edits get a last attempt here, since the notes about them die with the object.
    if (IsDirty() && storage_) Save();
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // A value of another type yields the default and is not converted: a stored float 2.0 read
    // with GetInt gives defaultValue.
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
    // The file keeps no NaN payloads; one canonical NaN keeps memory and file alike.
    if (value != value) value = std::numeric_limits<float>::quiet_NaN();
    Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void Preferences::Put(std::string_view key, PreferenceValue value) {
    auto found = values_.find(key);
    // Writing what is already there is not a change: a caller that sets a value every frame
    // must not cost a disk write every frame.
    if (found != values_.end()) {
        // The type counts as well, so replacing integer 1 with float 1.0 is a change.
        if (SamePreferenceValue(found->second, value)) return;
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    // Only the key is noted; Save looks up its value later. Setting a key to 1, then 2, then
    // deleting it therefore produces a single deletion.
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void Preferences::DeleteAll() {
    values_.clear();
    // The wipe covers the earlier edits, so their keys can go. Keys set afterwards are noted anew
    // and passed along with the clear flag in the same write.
    changed_.clear();
    clearAll_ = true;
}

std::vector<PreferenceEntry> Preferences::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

bool Preferences::Save() {
    if (!storage_) return false;
    if (!IsDirty()) return true;
    std::vector<PreferenceChange> changes;
    changes.reserve(changed_.size());
    for (const std::string& key : changed_) {
        auto found = values_.find(key);
        // A null value marks a deleted key. The entries borrow pointers into changed_ and values_,
        // so neither may be modified until Write returns.
        changes.push_back({&key, found == values_.end() ? nullptr : &found->second});
    }
    std::string error;
    if (!storage_->Write(clearAll_, changes, error)) {
        // A repeated identical error is logged once, which keeps a caller that retries often from
        // flooding the log; a different error is reported again.
        if (error != lastSaveError_)
            Log::Error("Preferences: saving {} failed ({}); the changes stay unsaved",
                       path_.string(), error);
        lastSaveError_ = error;
        return false;
    }
    if (!lastSaveError_.empty()) Log::Info("Preferences: saved {} again", path_.string());
    lastSaveError_.clear();
    // Reached only after a successful write; a failed one returns earlier with the notes intact,
    // so the next Save retries them.
    changed_.clear();
    clearAll_ = false;
#ifdef __EMSCRIPTEN__
    // The save is in the page's memory so far; the browser's storage gets it after this frame.
    CopyToBrowserStorage();
#endif
    return true;
}

// True when there is nothing to save, even without storage, where Save itself would return false.
bool Preferences::SaveIfDirty() { return !IsDirty() || Save(); }

} // namespace engine
