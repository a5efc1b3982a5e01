/* The program's one copy of stb_image: PNG and GIF only (BMP and JPEG have decoders of their
   own), every allocation through the picture budget's hooks in stb_decode.cpp. C, so that it
   carries no unwind tables. */
#include <stddef.h>

void* KolomirStbAllocate(size_t size);
void* KolomirStbReallocate(void* p, size_t size);
void KolomirStbRelease(void* p);

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_MALLOC(size) KolomirStbAllocate(size)
#define STBI_REALLOC(p, size) KolomirStbReallocate(p, size)
#define STBI_FREE(p) KolomirStbRelease(p)
/* Larger sides are refused before stb allocates anything; this is a second fence. */
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
