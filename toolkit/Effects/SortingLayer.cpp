#include "toolkit/Effects/SortingLayer.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(SortingLayer)

// Our mesh renderer draws in depth order and has no sorting layer or order to receive yet; the values
// stay on this component until it does.
void SortingLayer::Apply() {}

} // namespace Toolkit
