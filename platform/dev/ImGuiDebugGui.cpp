/*
 * Carries the DebugGui interface onto Dear ImGui's global context. Open sets up the context, the
 * window backend and the OpenGL backend in that order and hooks the window's events; the
 * destructor removes the hook and takes the rest down in reverse. Frame opens the shared window,
 * runs the registered callbacks inside it and renders. Rows, windows, scopes and open tree nodes
 * need their closing call, because ImGui keeps them on stacks.
 */
#include "platform/dev/ImGuiDebugGui.h"

#include "platform/render/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

namespace engine {
namespace {

constexpr float kMargin = 8.0f;             // from the window's top-left corner, in points
constexpr float kToolWidth = 360.0f;        // a tool window's first width, in points
constexpr std::size_t kTextCapacity = 1024; // bytes a text field can hold while it is edited

// The presses the debug UI keeps for itself: those that land while the pointer is over it.
bool TakesEvent(const SDL_Event& event) {
    // Releases and motion go on to the game even over the debug UI, so a drag that began in the
    // game can end there.
    const bool press = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
    return press && ImGui::GetIO().WantCaptureMouse;
}

} // namespace

std::unique_ptr<ImGuiDebugGui> ImGuiDebugGui::Open(Window& window, std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no layout file left in the working folder
    ImGui::StyleColorsDark();
    // Each failure from here on undoes what succeeded before it, so a failed Open leaves no
    // context behind.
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
    // ImGui gets the event whether or not it is then kept from the game. The hook works on the
    // current context, so it must be gone before that context is.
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
    // Counted anew per frame, or the starting places of tool windows would drift down the screen.
    windowIndex_ = 0;
    ImGui::SetNextWindowPos(ImVec2(kMargin, kMargin), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // Begin returns false while the window is collapsed; then no callback runs, and the tool
    // windows they open vanish too. End is due in either case.
    if (ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings))
        DrawRegistered();
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiDebugGui::BeginRow(std::string_view style, std::string_view label) {
    boxed_ = style == "Box";
    buttonIndex_ = 0;
    // The label goes on the ID stack, so that buttons with one caption in different rows stay
    // distinct. The group lets EndRow measure the whole row as one item.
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
    // EndGroup made the row the last item, so its rectangle is read here, before another widget is
    // added.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - pad.x, min.y - pad.y),
                                        ImVec2(max.x + pad.x, max.y + pad.y),
                                        ImGui::GetColorU32(ImGuiCol_Border), ImGui::GetStyle().FrameRounding);
    ImGui::Dummy(ImVec2(0, pad.y)); // keeps the next widget clear of the frame
}

} // namespace engine

namespace engine {

const char* ImGuiDebugGui::Terminated(std::string_view label) {
    // The pointer holds until the next call, so a widget has to use its label up at once.
    label_.assign(label);
    return label_.c_str();
}

void ImGuiDebugGui::Text(std::string_view text, Colour colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(colour.r, colour.g, colour.b, colour.a));
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

// Tool windows start below the shared one, at the window's left, over half of the screen at most.
bool ImGuiDebugGui::BeginWindow(std::string_view title) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // On a screen 720 high the first window starts at 216 and the second at 232; the first one's
    // height is the smaller of 496 and 360.
    const float top = screen.y * 0.3f + static_cast<float>(windowIndex_++) * 2 * kMargin;
    ImGui::SetNextWindowPos(ImVec2(kMargin, top), ImGuiCond_FirstUseEver);
    const float height = std::min(screen.y - top - kMargin, screen.y * 0.5f);
    ImGui::SetNextWindowSize(ImVec2(std::min(kToolWidth, screen.x - 2 * kMargin), height),
                             ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    return ImGui::Begin(Terminated(title), nullptr, ImGuiWindowFlags_NoSavedSettings);
}

void ImGuiDebugGui::EndWindow() {
    ImGui::End();
}

void ImGuiDebugGui::PushScope(int id) {
    ImGui::PushID(id);
}

void ImGuiDebugGui::PopScope() {
    ImGui::PopID();
}

bool ImGuiDebugGui::Header(std::string_view label) {
    return ImGui::CollapsingHeader(Terminated(label), ImGuiTreeNodeFlags_DefaultOpen);
}

bool ImGuiDebugGui::TreeNode(std::string_view label, bool leaf, bool selected, bool& clicked) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    // A leaf counts as open, so its caller owes a TreePop too.
    if (leaf) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected) flags |= ImGuiTreeNodeFlags_Selected;
    const bool open = ImGui::TreeNodeEx(Terminated(label), flags);
    // Both queries refer to the last item, so nothing may be drawn in between. A click on the
    // arrow opens or closes the node and does not count as a click on its label.
    clicked = ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen();
    return open;
}

void ImGuiDebugGui::TreePop() {
    ImGui::TreePop();
}

bool ImGuiDebugGui::EditBool(std::string_view label, bool& value) {
    return ImGui::Checkbox(Terminated(label), &value);
}

bool ImGuiDebugGui::EditInteger(std::string_view label, std::int64_t& value) {
    // The speed is in units per pixel: five pixels of drag change the number by one.
    return ImGui::DragScalar(Terminated(label), ImGuiDataType_S64, &value, 0.2f);
}

bool ImGuiDebugGui::EditNumbers(std::string_view label, double* values, int count) {
    return ImGui::DragScalarN(Terminated(label), ImGuiDataType_Double, values, count, 0.01f, nullptr, nullptr,
                              "%.3f");
}

bool ImGuiDebugGui::EditColour(std::string_view label, float (&rgba)[4]) {
    return ImGui::ColorEdit4(Terminated(label), rgba, ImGuiColorEditFlags_Float);
}

bool ImGuiDebugGui::EditChoice(std::string_view label, int& index, const std::vector<std::string>& choices) {
    // An index outside the list, such as -1 for a value without a name, shows "?".
    const char* shown = index >= 0 && index < static_cast<int>(choices.size()) ? choices[index].c_str() : "?";
    if (!ImGui::BeginCombo(Terminated(label), shown)) return false;
    bool changed = false;
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        // Choosing the current entry again is no change, so the caller is not told to apply it.
        if (ImGui::Selectable(choices[i].c_str(), i == index) && i != index) {
            index = i;
            changed = true;
        }
    }
    ImGui::EndCombo();
    return changed;
}

// The field keeps its own text while it is being edited; ours is written on Enter.
bool ImGuiDebugGui::EditText(std::string_view label, std::string& text) {
    // The zero fill gives InputText its terminator and leaves room for 1023 bytes of text; what
    // goes beyond is cut.
    textBuffer_.assign(kTextCapacity, '\0');
    std::copy_n(text.data(), std::min(text.size(), kTextCapacity - 1), textBuffer_.data());
    if (!ImGui::InputText(Terminated(label), textBuffer_.data(), textBuffer_.size(),
                          ImGuiInputTextFlags_EnterReturnsTrue))
        return false;
    text = textBuffer_.data();
    return true;
}

} // namespace engine
