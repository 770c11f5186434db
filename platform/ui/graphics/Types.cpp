#include "platform/ui/graphics/Types.h"

#include "platform/content/AssetReaders.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/graphics/RectMask.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/graphics/Text.h"

namespace vokri::engine {

void RegisterGraphicTypes() {
    TypeRegistry::Register<Graphic, Image, RawImage, Text, Shadow, RectMask, Font>();
    for (const std::string_view suffix : {".ttf", ".otf"})
        AssetReaders::Add(suffix, TypeOf<Font>(), [](const AssetFile& file) {
            return Font::FromFile(Bytes(file.bytes.begin(), file.bytes.end()));
        });
}

}  // namespace vokri::engine
