#pragma once

#include <string>

namespace engine {

class AssetDatabase;
class DefinitionAsset;

// Writes a definition's values, as tuned in the inspector, back into its content file, so that a
// tuning session ends in a commit. Only values that differ from what the file loads to are written,
// each where the file has it, so the file keeps its key order, its untouched values as authored and
// its heading comment; comments inside the object cannot survive the rewrite, and the line says so.
// The file is replaced through a temporary file and a rename.
class DefinitionWriter {
public:
    // True with the information line to show ("defs/CoreDef.json written back"); false with the
    // error line, the file untouched.
    static bool Write(const DefinitionAsset& asset, AssetDatabase& content, std::string& line);
};

} // namespace engine
