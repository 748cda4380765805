// BMP and TGA readers: turn an image file into a tightly packed pixel buffer
// ready for glTexImage2D or gluBuild2DMipmaps. No GL here.
//
// A successful read returns a buffer from malloc, owned by the caller and
// freed with free(): width x height pixels (plus a one-pixel frame of zero
// bytes when a border was asked for), rows tightly packed, the picture's top
// row first, each pixel R, G, B or R, G, B, A. Every failure prints exactly
// one line on the console with Printf and returns null; nothing is retried.
#pragma once

#include <cstddef>

// Largest width or height, in pixels, that the readers accept. A header that
// claims more is refused with a message before anything is allocated, which
// bounds a decoded image to 4096 x 4096 x 4 bytes (64 MiB) whatever the file
// says.
constexpr int kMaxImageDimension = 4096;

// Largest image file the readers load, in bytes. The whole file is read
// into memory before decoding; a larger file is refused with a message.
// This exceeds the biggest file that kMaxImageDimension allows (a 32-bit TGA
// with a full colour map and image ID).
constexpr long kMaxImageFileBytes = 72L * 1024 * 1024;

// Longest extension LoadImage looks at; a longer one is cut to this many
// characters (and so is never "bmp" or "tga").
constexpr int kMaxImageExtension = 255;

// Size of the image a reader decoded. The readers write it as they go, so
// after a failure it may hold the failed file's header values.
struct ImageInfo {
    int width = 0;       // pixels per row, without the border
    int height = 0;      // rows, without the border
    int components = 0;  // bytes per pixel: 3 (RGB) or 4 (RGBA)
};

// ConvertImage flags; combine with |.
enum ImageConvertFlags {
    kImageReverseRows = 1,  // output row k is source row height - 1 - k
    kImageSwapRedBlue = 2,  // bytes 0 and 2 of every pixel change places
    kImageBorder = 4,       // a one-pixel frame of zero bytes on all four sides
};

// Picks the reader by the text after the last '.' of fileName, ignoring case
// ("bmp" or "tga"). Any other extension, or none, prints
// "Attempted to load an unknown texture extension %s\n" and returns null.
// info->width and height are 0 until a reader sets them.
unsigned char* LoadImage(const char* fileName, bool border, ImageInfo* info);

// Reads an uncompressed Windows bitmap of 1, 4, 8 or 24 bits per pixel.
// Backslashes in fileName are read as slashes.
unsigned char* LoadBMP(const char* fileName, bool border, ImageInfo* info);

// Reads an uncompressed TGA: 8-bit greyscale or colour-mapped, 24 or 32 bits.
// Backslashes in fileName are read as slashes.
unsigned char* LoadTGA(const char* fileName, bool border, ImageInfo* info);

// The decoders behind LoadBMP and LoadTGA, working on a file already in
// memory. fileName only names the image in messages. data may hold any bytes;
// no read goes outside [data, data + size).
unsigned char* DecodeBMP(const char* fileName, const unsigned char* data, size_t size, bool border,
                         ImageInfo* info);
unsigned char* DecodeTGA(const char* fileName, const unsigned char* data, size_t size, bool border,
                         ImageInfo* info);

// LoadImage's choice of decoder by extension, for data already in memory.
unsigned char* DecodeImage(const char* fileName, const unsigned char* data, size_t size,
                           bool border, ImageInfo* info);

// Brings raw rows of info.width x info.height x info.components bytes into
// the output layout according to flags. Takes ownership of source and frees
// it in every case; returns a new buffer, or null when source is null or the
// output cannot be allocated. info is not changed: the border is not added
// to its width and height.
unsigned char* ConvertImage(unsigned char* source, int flags, const ImageInfo& info);
