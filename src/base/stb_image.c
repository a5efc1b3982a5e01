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
/* No float loading: nothing calls it, and it would bring pow() into the release exe. */
#define STBI_NO_LINEAR
#define STBI_MALLOC(size) KolomirStbAllocate(size)
#define STBI_REALLOC(p, size) KolomirStbReallocate(p, size)
#define STBI_FREE(p) KolomirStbRelease(p)
/* Larger sides are refused before stb allocates anything; this is a second fence. */
#define STBI_MAX_DIMENSIONS 16384 /* kMaxStbSide in stb_decode.h */
#include <stb_image.h>

/* stbi_load_gif_from_memory with four bytes a pixel, mended: stb's own keeps the frame two back
   (read by a frame disposed by "restore previous") at its buffer less two frames, before its
   start, and when memory runs out it frees the delays without clearing the pointer it handed
   out. */
static void* KolomirGifOutOfMemory(stbi__gif* g, stbi_uc* out, int** delays) {
  STBI_FREE(g->out);
  STBI_FREE(g->history);
  STBI_FREE(g->background);
  STBI_FREE(out);
  STBI_FREE(*delays);
  *delays = 0;
  return 0;
}

stbi_uc* KolomirLoadGif(stbi_uc const* buffer, int len, int** delays, int* x, int* y, int* z) {
  stbi__context s;
  stbi__gif g;
  stbi_uc *u, *out = 0, *two_back = 0;
  int layers = 0, stride = 0, comp = 0;
  stbi__start_mem(&s, buffer, len);
  *delays = 0;
  if (!stbi__gif_test(&s)) return 0;
  memset(&g, 0, sizeof(g));
  do {
    u = stbi__gif_load_next(&s, &g, &comp, 4, two_back);
    if (u == (stbi_uc*)&s) u = 0; /* the end of an animated GIF */
    if (u) {
      void* grown;
      *x = g.w;
      *y = g.h;
      ++layers;
      stride = g.w * g.h * 4;
      grown = out ? STBI_REALLOC(out, (size_t)layers * stride) : stbi__malloc((size_t)layers * stride);
      if (!grown) return KolomirGifOutOfMemory(&g, out, delays);
      out = (stbi_uc*)grown;
      grown = *delays ? STBI_REALLOC(*delays, sizeof(int) * layers) : stbi__malloc(sizeof(int) * layers);
      if (!grown) return KolomirGifOutOfMemory(&g, out, delays);
      *delays = (int*)grown;
      memcpy(out + (size_t)(layers - 1) * stride, u, stride);
      if (layers >= 2) two_back = out + (size_t)(layers - 2) * stride;
      (*delays)[layers - 1] = g.delay;
    }
  } while (u != 0);
  STBI_FREE(g.out);
  STBI_FREE(g.history);
  STBI_FREE(g.background);
  *z = layers;
  return out;
}
