#pragma once

#include <vector>

#include "platform/base/Bytes.h"
#include "platform/base/Color.h"

namespace vokri::engine {

/// The pixels of a decoded picture file: row by row, the top row first, not premultiplied. A picture without alpha
/// is opaque; a transparent colour or palette entry that the file names becomes transparent.
struct PictureFile {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// Decoders for bytes from outside. Each reads the file from memory and never beyond its last byte: a file that ends
// early, fails a checksum or holds damaged data throws `FormatError` saying what is wrong, at once and never with part
// of a picture. A side above `maxSide` throws the same before any pixel is decoded; a JPEG of more scans than real
// files have, each of which costs a walk over its pixels, throws once it has more. A JPEG of inks comes out as their
// colours. Any thread may call them.
PictureFile DecodePng(ByteView file, int maxSide);
PictureFile DecodeJpeg(ByteView file, int maxSide);

}  // namespace vokri::engine
