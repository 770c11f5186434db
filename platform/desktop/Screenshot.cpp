/*
 * Replays the last frame through a temporary Painter whose software renderer writes into a pixel
 * array. TakeScreenshot wraps that array in a texture, and SaveScreenshot encodes it and destroys
 * the texture again.
 */
#include "platform/desktop/Screenshot.h"

#include "platform/desktop/Painter.h"
#include "platform/device/Screen.h"
#include "platform/io/File.h"

namespace vokri::engine {

Ref<Texture2D> TakeScreenshot() {
    const int width = Screen::Width(), height = Screen::Height();
    std::vector<Color32> pixels(size_t(width) * height);
    {
        // The surface borrows the array instead of copying it, so painter, renderer and surface
        // must all be gone, at the end of this block, before the array is moved away.
        const sdl::SurfacePtr surface(
            sdl::Check(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * sizeof(Color32),
                                                          SDL_PIXELFORMAT_RGBA32),
                       "create a picture"));
        const sdl::RendererPtr renderer(sdl::Check(SDL_CreateSoftwareRenderer(surface.get()), "draw into memory"));
        Painter painter(*renderer);
        painter.Paint();
        // The renderer may queue its commands; flushing carries them out before the pixels are
        // read.
        SDL_RenderFlush(renderer.get());
    }
    // Blending leaves rounding errors in the alpha channel, and a screen is opaque.
    for (Color32& pixel : pixels) pixel.a = 255;

    const Ref<Texture2D> picture = CreateAsset<Texture2D>(0, 0);
    picture->SetPixels(width, height, std::move(pixels));
    return picture;
}

void SaveScreenshot(const std::string& path) {
    const Ref<Texture2D> picture = TakeScreenshot();
    const Bytes png = picture->EncodePng();
    DestroyImmediate(picture);
    Folder::CreateFor(path);
    File::Write(path, png);
}

}  // namespace vokri::engine
