#include "platform/core/Application.h"

namespace engine {

namespace {
int targetFrameRate = -1; // -1: as fast as the loop runs
bool editor = false;
} // namespace

int Application::TargetFrameRate() {
    return targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond;
}

bool Application::IsEditor() {
    return editor;
}

void Application::SetEditor(bool isEditor) {
    editor = isEditor;
}

} // namespace engine
