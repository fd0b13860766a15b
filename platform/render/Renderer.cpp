/*
 * Runs a scene's drawing step: the frame builder prepares the draws at the viewport size and the
 * back end draws them. A missing back end is replaced by the null one, so the other methods use
 * backend_ without a null check.
 */
#include "platform/render/Renderer.h"

#include "platform/render/ImageFile.h"
#include "platform/render/NullRenderBackend.h"

namespace engine {

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()) {}

Renderer::~Renderer() = default;

Renderer& Renderer::Install(Scene& scene, std::unique_ptr<RenderBackend> backend) {
    if (Renderer* existing = scene.GetSystem<Renderer>()) {
        existing->SetBackend(std::move(backend));
        return *existing;
    }
    auto created = std::make_unique<Renderer>(std::move(backend));
    Renderer& renderer = *created;
    scene.AddSystem(std::move(created));
    return renderer;
}

void Renderer::Render() {
    // Leaving before Prepare spares a headless run the cost of building the frame.
    if (!backend_->Draws()) return;
    backend_->Draw(Prepare());
    ++framesDrawn_;
}

const RenderFrame& Renderer::Prepare() {
    return builder_.Build(width_, height_);
}

void Renderer::SetViewportSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    // The new back end has drawn nothing yet, so SavePng must refuse until its first frame; the
    // count therefore restarts with each swap.
    framesDrawn_ = 0;
}

bool Renderer::SavePng(const std::filesystem::path& path, std::string& error) const {
    TextureImage image;
    if (framesDrawn_ == 0 || !backend_->ReadPixels(image)) {
        error = "no frame has been drawn";
        return false;
    }
    return ImageFile::SavePng(path, image, error);
}

} // namespace engine
