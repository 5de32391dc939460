#pragma once
// LevelBuilder: the component at the root of every level template, listing its track pieces.
#include "engine/core/Component.h"
#include "engine/data/FieldTraits.h"

#include <vector>

/// Describes a level's track: its pieces in order from the start, and its finish piece.
class LevelBuilder : public engine::Component {
public:
    /// Length of one track piece along the track (world units).
    static constexpr float DEFAULT_TRACK_PIECE_LEN = 25;
    /// Name of the object under which a level template groups its track pieces.
    static constexpr const char* ROOT_NAME = "PiecesRoot";

    /// The level's track pieces in order from the start (template data).
    std::vector<engine::TemplateRef> piecesPrefabs;
    /// The level's finish piece (template data); nothing reads it at run time.
    engine::TemplateRef finishPiecePrefab;

    /// The track's length in world units: 25 per piece plus 20.
    float GetLevelLength() const;
};
