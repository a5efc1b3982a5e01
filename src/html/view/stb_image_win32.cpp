// The one copy of stb_image in the program: PNG and GIF only (BMP and JPEG have decoders of their
// own in ui/).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
// No float loading (stbi_loadf): the view takes 8-bit pixels, and this keeps pow() out.
#define STBI_NO_LINEAR
// Larger sides are refused by the view before stb allocates anything; this is a second fence.
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
