#pragma once

#include "platform/assets/DefinitionAsset.h"

// Held by the application controller; nothing reads it.
class MetaDef : public engine::DefinitionAsset {
    RF_OBJECT(MetaDef)
};
