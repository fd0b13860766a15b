/*
 * Keeps the pieces in one list in the order they were added; Restart resets each in place, so
 * references from Get stay valid.
 */
#include "platform/core/ProcessState.h"

#include <vector>

namespace engine {
namespace {

struct Piece {
    std::shared_ptr<void> object;
    void (*restart)(void*) = nullptr;
};

std::vector<Piece>& Pieces() {
    static std::vector<Piece> pieces;
    return pieces;
}

} // namespace

void* ProcessState::Add(std::shared_ptr<void> piece, void (*restart)(void*)) {
    // Taken first, because the move below empties piece.
    void* object = piece.get();
    Pieces().push_back(Piece{std::move(piece), restart});
    return object;
}

void ProcessState::Restart() {
    for (const Piece& piece : Pieces())
        piece.restart(piece.object.get());
}

} // namespace engine
