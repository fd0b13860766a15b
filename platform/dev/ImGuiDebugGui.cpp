#include "platform/dev/ImGuiDebugGui.h"

#include "platform/render/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace engine {
namespace {

constexpr float kMargin = 8.0f; // from the window's top-left corner, in points

// The presses the debug UI keeps for itself: those that land while the pointer is over it.
bool TakesEvent(const SDL_Event& event) {
    const bool press = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
    return press && ImGui::GetIO().WantCaptureMouse;
}

} // namespace

std::unique_ptr<ImGuiDebugGui> ImGuiDebugGui::Open(Window& window, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no layout file left in the working folder
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.NativeWindow(), window.GlContext())) {
        ImGui::DestroyContext();
        error = "the debug UI cannot use the window";
        return nullptr;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        error = "the debug UI cannot use OpenGL";
        return nullptr;
    }
    std::unique_ptr<ImGuiDebugGui> gui(new ImGuiDebugGui(window));
    window.SetEventHook([](const SDL_Event& event) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        return TakesEvent(event);
    });
    return gui;
}

ImGuiDebugGui::~ImGuiDebugGui() {
    window_.SetEventHook(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiDebugGui::Frame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(kMargin, kMargin), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings))
        DrawRegistered();
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiDebugGui::BeginRow(std::string_view style, std::string_view label) {
    boxed_ = style == "Box";
    buttonIndex_ = 0;
    ImGui::PushID(label.data(), label.data() + label.size());
    ImGui::BeginGroup();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label.data(), label.data() + label.size());
}

bool ImGuiDebugGui::Button(std::string_view caption, Colour textColour) {
    caption_.assign(caption);
    ImGui::SameLine();
    ImGui::PushID(buttonIndex_++);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(textColour.r, textColour.g, textColour.b, textColour.a));
    const bool pressed = ImGui::Button(caption_.c_str());
    ImGui::PopStyleColor();
    ImGui::PopID();
    return pressed;
}

void ImGuiDebugGui::EndRow() {
    ImGui::EndGroup();
    ImGui::PopID();
    if (!boxed_) return;
    // The frame goes around the whole row, just outside its widgets.
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - pad.x, min.y - pad.y),
                                        ImVec2(max.x + pad.x, max.y + pad.y),
                                        ImGui::GetColorU32(ImGuiCol_Border), ImGui::GetStyle().FrameRounding);
    ImGui::Dummy(ImVec2(0, pad.y)); // keeps the next widget clear of the frame
}

} // namespace engine
