/*
 * Reads image files into four-channel pixels and writes such pixels back as PNG, with the stb
 * libraries doing the decoding and encoding. Both directions report a failure through their return
 * value and put the reason in error. The two implementation macros make stb's function bodies
 * compile here, so no other source file linked with this one may define them.
 */
#include "platform/render/ImageFile.h"

#include "platform/core/SafeFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <memory>

namespace engine {
namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The stb callback cannot return a failure; a short write only sets the stream's error flag, which
// SavePng tests after encoding.
void WriteToFile(void* context, void* data, int size) {
    std::fwrite(data, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(context));
}

} // namespace

std::optional<TextureImage> ImageFile::Load(const std::filesystem::path& path, std::string& error) {
    std::string bytes, problem;
    if (SafeFile::Read(path, SafeFile::kMediaLimit, bytes, problem) != SafeFile::Status::Ok) {
        error = "cannot open " + path.string() + ": " + problem;
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb expand every image to RGBA; channels receives the file's own count and
    // is not used.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        error = path.string() + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    TextureImage image;
    image.width = width;
    image.height = height;
    // Copied out so that stb's buffer can be freed; a 2 x 3 image takes 24 bytes.
    image.rgba.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

bool ImageFile::SavePng(const std::filesystem::path& path, const TextureImage& image, std::string& error) {
    const std::size_t bytes =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != bytes) {
        error = "the image is empty";
        return false;
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    // The last argument is the row stride in bytes: rows follow each other without padding.
    if (!stbi_write_png_to_func(WriteToFile, file.get(), image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        error = "cannot encode " + path.string();
        return false;
    }
    if (std::ferror(file.get())) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace engine
