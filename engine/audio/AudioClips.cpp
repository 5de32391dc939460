/*
 * Keeps one table of clips by name and fills in stock sounds when they are first asked for. Find
 * looks in the table before it generates, so a clip added under a stock name hides the stock sound
 * until Reset.
 */
#include "engine/audio/AudioClips.h"

#include "engine/audio/StockSounds.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> table;
    return table;
}

bool IsStock(std::string_view name) {
    return std::find(StockSounds::NAMES.begin(), StockSounds::NAMES.end(), name) != StockSounds::NAMES.end();
}

} // namespace

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) {
    auto& table = Table();
    if (auto it = table.find(name); it != table.end()) return it->second;
    if (!IsStock(name)) return nullptr;
    auto clip = StockSounds::Generate(name, StockFormat());
    table.emplace(std::string(name), clip);
    return clip;
}

void AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) throw ArgumentNull("clip");
    // std::move is only a cast here, so the name is still read before the pointer is moved from.
    Table()[clip->Name()] = std::move(clip);
}

void AudioClips::GenerateStock() {
    for (std::string_view name : StockSounds::NAMES) Find(name);
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& [name, clip] : Table()) names.push_back(name);
    // Stock sounds not generated yet are listed too; the check keeps the others from appearing
    // twice.
    for (std::string_view name : StockSounds::NAMES)
        if (!Table().contains(name)) names.emplace_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void AudioClips::Reset() { Table().clear(); }

} // namespace engine
