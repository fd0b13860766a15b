#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Scene.h"

namespace engine {

// The scene's rendering step, once a frame after LateUpdate: prepares the frame's draws from the
// renderers registered in RenderRegistry, the main camera and the UI canvases, and hands them to its
// back end. With a back end that does not draw (headless) it does nothing at all.
class Renderer final : public SceneSystem {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    // Adds a renderer with that back end to the scene, replacing the back end of one it already has.
    static Renderer& Install(Scene& scene, std::unique_ptr<RenderBackend> backend);

    void Render() override;
    // Prepares the draws of a frame without drawing them.
    const RenderFrame& Prepare();

    // The drawable size in pixels; ignored when not positive.
    void SetViewportSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The content folder that material and sprite texture paths are under.

    RenderBackend& Backend() const { return *backend_; }
    // Swaps the back end, for instance for the null one before its window closes.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    const RenderFrame& LastFrame() const { return builder_.Frame(); }
    std::int64_t FramesDrawn() const { return framesDrawn_; }

    // Writes the last frame drawn; false, with the reason in error, when there is none or the file
    // cannot be written.
    bool SavePng(const std::filesystem::path& path, std::string& error) const;

private:
    std::unique_ptr<RenderBackend> backend_;
    FrameBuilder builder_;
    int width_ = 540;
    int height_ = 960;
    std::int64_t framesDrawn_ = 0;
};

} // namespace engine
