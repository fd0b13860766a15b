#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/services/RecordJson.h"
#include "platform/services/Storage.h"

namespace Toolkit {

// Records kept as JSON files in the persistent data folder.
struct PersitantDataUtils {
    static std::string GetFullPersitantPath(std::string_view subPath);

    // Reads the file into a new T; false, with `obj` empty, when the path is refused, there is no
    // file or its text does not parse (logged). A file the system refuses to read throws
    // engine::StorageError: the caller decides, and the file stays as it is.
    template <engine::FieldRecord T>
    static bool LoadData(std::string_view subPath, std::optional<T>& obj) {
        return Load(subPath, obj) == LoadOutcome::Loaded;
    }

    enum class LoadOutcome { Loaded, Missing, Broken }; // Missing: no file, or the path is refused

    // As LoadData, saying why nothing was loaded.
    template <engine::FieldRecord T>
    static LoadOutcome Load(std::string_view subPath, std::optional<T>& obj) {
        obj.reset();
        if (!engine::Storage::AcceptsDataPath(subPath)) return LoadOutcome::Missing;
        const std::string path = GetFullPersitantPath(subPath);
        engine::Debug::Log("Loading " + path);
        if (!engine::Storage::Exists(path)) return LoadOutcome::Missing;
        const std::string text = engine::Storage::ReadText(path);
        T loaded{};
        try {
            engine::FromJson(text, loaded);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
            return LoadOutcome::Broken;
        }
        obj = std::move(loaded);
        return LoadOutcome::Loaded;
    }

    // Moves a file that would not load aside as "<file>.broken-<UTC time>", before a new record
    // replaces it, so whatever it held is not lost. A failure is logged and the caller goes on.
    static void KeepBroken(std::string_view subPath);

    // Writes `obj` as the file; a failed write is logged and the caller goes on.
    template <engine::FieldRecord T>
    static void SaveData(std::string_view subPath, T& obj) {
        if (!engine::Storage::AcceptsDataPath(subPath)) return;
        const std::string text = engine::ToJson(obj);
        try {
            engine::Storage::WriteText(GetFullPersitantPath(subPath), text);
        } catch (const engine::StorageError& e) {
            engine::Debug::LogException(e);
        }
    }

    static void RemoveData(std::string_view subPath);
};

} // namespace Toolkit
