#include "game/flow/LevelBuilder.h"

float LevelBuilder::GetLevelLength() const {
    // The 20 is the run-up before the first piece and the room behind the finish.
    return DEFAULT_TRACK_PIECE_LEN * static_cast<float>(piecesPrefabs.size()) + 20;
}
