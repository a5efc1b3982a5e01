// stb_image for the checker's own build, set as the page view sets it: PNG and GIF only, no side
// over 16384 pixels. (The Windows build uses the view's copy.)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
