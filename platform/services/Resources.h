#pragma once

namespace engine {

class AssetDatabase;

// The application's resources: the content the running game was loaded from, where code that has
// no field for an asset can look it up by name. The application installs its database for as long
// as a Scope lives; without one there are no resources.
class Resources {
public:
    // The installed database, or nullptr.
    static AssetDatabase* Current();

    // Installs a database for its own lifetime and restores the previous one after.
    class Scope {
    public:
        explicit Scope(AssetDatabase& database);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AssetDatabase* previous_;
    };
};

} // namespace engine
