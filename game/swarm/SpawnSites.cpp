#include "game/swarm/SpawnSites.h"

#include "game/swarm/Constants.h"

#include <algorithm>
#include <cmath>

namespace {

// A ball at a site leaves no room for another within a ball's width of it.
constexpr float COVERED = 2 * Constants::BALL_RADIUS;
constexpr float COVERED2 = COVERED * COVERED;

} // namespace

std::uint64_t SpawnSites::Key(std::int32_t i, std::int32_t j) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(j)) << 32) | static_cast<std::uint32_t>(i);
}

engine::Vector3 SpawnSites::Place(std::int32_t i, std::int32_t j) {
    // Every other row shifted by half a site: the lattice a settled layer of balls makes.
    float x = (static_cast<float>(i) + ((j & 1) ? 0.5f : 0.0f)) * SPACING;
    return {x, 0, static_cast<float>(j) * ROW};
}

SpawnSites::SpawnSites(const std::vector<engine::Vector3>& balls, const engine::Vector3& around, int more) {
    for (const engine::Vector3& b : balls) {
        if (!std::isfinite(b.x) || !std::isfinite(b.z)) continue;
        const auto j0 = static_cast<std::int32_t>(std::floor(b.z / ROW));
        for (std::int32_t j = j0 - 1; j <= j0 + 2; ++j) {
            const float shift = (j & 1) ? 0.5f : 0.0f;
            const auto i0 = static_cast<std::int32_t>(std::floor(b.x / SPACING - shift));
            for (std::int32_t i = i0 - 1; i <= i0 + 2; ++i) {
                engine::Vector3 p = Place(i, j);
                float dx = p.x - b.x, dz = p.z - b.z;
                if (dx * dx + dz * dz < COVERED2) covered_.insert(Key(i, j));
            }
        }
    }
    // Room for the new balls and for the sites the old ones cover (a ball off the lattice covers
    // up to four), on the track's width or round the centre, whichever is longer.
    const float needed = (4.0f * static_cast<float>(balls.size()) + static_cast<float>(std::max(more, 1)) + 16) *
                         SPACING * ROW;
    const float alongTrack = needed / (2 * Constants::TRACK_HALF_WIDTH) * 0.5f;
    const float round = std::sqrt(needed / 3.14159265f);
    List(around, std::max(alongTrack, round) + 2 * SPACING);
}

void SpawnSites::List(const engine::Vector3& around, float reach) {
    around_ = around;
    reach_ = reach;
    sites_.clear();
    first_ = 0;
    constexpr float half = Constants::TRACK_HALF_WIDTH;
    const auto j0 = static_cast<std::int32_t>(std::floor((around.z - reach) / ROW));
    const auto j1 = static_cast<std::int32_t>(std::ceil((around.z + reach) / ROW));
    for (std::int32_t j = j0; j <= j1; ++j) {
        const float shift = (j & 1) ? 0.5f : 0.0f;
        const float left = std::max(-half, around.x - reach), right = std::min(half, around.x + reach);
        const auto i0 = static_cast<std::int32_t>(std::ceil(left / SPACING - shift));
        const auto i1 = static_cast<std::int32_t>(std::floor(right / SPACING - shift));
        for (std::int32_t i = i0; i <= i1; ++i) {
            if (covered_.count(Key(i, j))) continue;
            engine::Vector3 p = Place(i, j);
            float dx = p.x - around.x, dz = p.z - around.z, d2 = dx * dx + dz * dz;
            if (d2 <= reach * reach) sites_.push_back({d2, i, j});
        }
    }
    std::sort(sites_.begin(), sites_.end(), [](const Site& a, const Site& b) {
        if (a.distance2 != b.distance2) return a.distance2 < b.distance2;
        return a.j != b.j ? a.j < b.j : a.i < b.i;
    });
}

engine::Vector3 SpawnSites::Take(const engine::Vector3& centre) {
    for (;;) {
        while (first_ < sites_.size() && covered_.count(Key(sites_[first_].i, sites_[first_].j))) ++first_;
        // The centre has moved since the sites were listed: the nearest free site to it is no
        // further from where they were listed round than the first free one, plus twice the move.
        const float dx = centre.x - around_.x, dz = centre.z - around_.z;
        const float moved = std::sqrt(dx * dx + dz * dz);
        if (first_ < sites_.size()) {
            const float bound = std::sqrt(sites_[first_].distance2) + 2 * moved;
            // Listed round this very centre, the list holds every free site within its reach.
            if (bound < reach_ || moved == 0) {
                const Site* best = nullptr;
                float bestD2 = 0;
                for (std::size_t k = first_; k < sites_.size() && std::sqrt(sites_[k].distance2) <= bound + 1e-4f; ++k) {
                    const Site& s = sites_[k];
                    if (covered_.count(Key(s.i, s.j))) continue;
                    engine::Vector3 p = Place(s.i, s.j);
                    float ex = p.x - centre.x, ez = p.z - centre.z, d2 = ex * ex + ez * ez;
                    if (!best || d2 < bestD2 || (d2 == bestD2 && (s.j < best->j || (s.j == best->j && s.i < best->i)))) {
                        best = &s;
                        bestD2 = d2;
                    }
                }
                if (best) {
                    covered_.insert(Key(best->i, best->j));
                    return Place(best->i, best->j);
                }
            }
        }
        // No free site is surely the nearest within the list: list them again round the centre,
        // further out if the list ran dry.
        List(centre, first_ < sites_.size() ? reach_ : reach_ * 2);
    }
}
