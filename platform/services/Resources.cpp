/*
 * Keeps one process-wide pointer that a Scope swaps in and its destructor puts back, so nested
 * Scopes must end in reverse order.
 */
#include "platform/services/Resources.h"

namespace engine {
namespace {

AssetDatabase*& Installed() {
    static AssetDatabase* database = nullptr;
    return database;
}

} // namespace

AssetDatabase* Resources::Current() {
    return Installed();
}

Resources::Scope::Scope(AssetDatabase& database) : previous_(Installed()) {
    Installed() = &database;
}

Resources::Scope::~Scope() {
    Installed() = previous_;
}

} // namespace engine
