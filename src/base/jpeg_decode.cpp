// libjpeg's fatal errors would end the process: error_exit is replaced by a longjmp back here (the
// only way known safe on i686), and its warnings are not printed. libjpeg asks its memory of the
// system memory manager below (jpeg_get_small and friends replace the library's own), which
// counts it against the picture's budget: a request past it fails as if memory had run out, and
// a coefficient buffer too large for it is refused rather than put on backing store.
#include "base/jpeg_decode.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors.h"

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace {

kolomir::DecodeBudget* BudgetOf(j_common_ptr info) {
  return static_cast<kolomir::DecodeBudget*>(info->client_data);
}

void* Get(j_common_ptr info, size_t size) {
  kolomir::DecodeBudget* budget = BudgetOf(info);
  if (budget && !budget->Take(size)) return nullptr;
  void* block = std::malloc(size);
  if (!block && budget) budget->Give(size);
  return block;
}

void Put(j_common_ptr info, void* block, size_t size) {
  std::free(block);
  if (kolomir::DecodeBudget* budget = BudgetOf(info)) budget->Give(size);
}

}  // namespace

// libjpeg's system-dependent memory manager (jmemsys.h), in place of its jmemnobs.c.
extern "C" {
void* jpeg_get_small(j_common_ptr info, size_t size) { return Get(info, size); }
void jpeg_free_small(j_common_ptr info, void* block, size_t size) { Put(info, block, size); }
void* jpeg_get_large(j_common_ptr info, size_t size) { return Get(info, size); }
void jpeg_free_large(j_common_ptr info, void* block, size_t size) { Put(info, block, size); }
size_t jpeg_mem_available(j_common_ptr info, size_t, size_t most, size_t allocated) {
  kolomir::DecodeBudget* budget = BudgetOf(info);
  if (!budget) return most;
  const int64_t left = info->mem->max_memory_to_use - static_cast<int64_t>(allocated);
  return left > 0 ? static_cast<size_t>(left) : 0;
}
void jpeg_open_backing_store(j_common_ptr info, void*, long) {
  info->err->msg_code = JERR_NO_BACKING_STORE;
  info->err->error_exit(info);
}
long jpeg_mem_init(j_common_ptr) { return 0; }
void jpeg_mem_term(j_common_ptr) {}
}

namespace kolomir {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  int scan = 0;        // the last scan seen begun
  uint64_t work = 0;   // coefficients the scans so far cover, counted once per scan
  bool ended = false;  // libjpeg ran out of data and put an end marker in
  bool cutOff = false; // ... and then met that marker inside the scan data
};

void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  err->base.format_message(info, err->message);
  longjmp(err->jump, 1);
}

// Warnings are not printed, only noted: a file that ends early makes libjpeg find no more data
// (it adds an end marker), then run into that marker inside a scan.
void OnMessage(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  if (level >= 0) return;
  if (err->base.msg_code == JWRN_JPEG_EOF) err->ended = true;
  if (err->base.msg_code == JWRN_HIT_MARKER && err->ended) err->cutOff = true;
}

// Called between the pieces of input libjpeg reads: stops a file whose scans would cost seconds.
// A scan costs a pass over the coefficients it covers, however few bytes it has (a refinement
// scan visits every coefficient already set): real files cover each about three times.
void OnProgress(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  if (d->input_scan_number == err->scan) return;
  err->scan = d->input_scan_number;
  uint64_t all = 0, scan = 0;
  for (int c = 0; c < d->num_components; ++c)
    all += uint64_t{d->comp_info[c].width_in_blocks} * d->comp_info[c].height_in_blocks * 64;
  for (int c = 0; c < d->comps_in_scan; ++c)
    scan += uint64_t{d->cur_comp_info[c]->width_in_blocks} * d->cur_comp_info[c]->height_in_blocks;
  err->work += scan * static_cast<unsigned>(d->Se - d->Ss + 1);
  // No printf here: the C runtime's would add its whole formatter to the exe.
  if (err->scan > kMaxJpegScans) {
    std::strcpy(err->message, "more than 100 scans");
    static_assert(kMaxJpegScans == 100, "the message above names the limit");
  } else if (err->work > kMaxJpegPasses * all) {
    std::strcpy(err->message, "its scans cover the picture more than 4 times");
    static_assert(kMaxJpegPasses == 4, "the message above names the limit");
  } else {
    return;
  }
  longjmp(err->jump, 1);
}

// Inverted CMYK as Adobe writes it, to 0x00RRGGBB.
uint32_t CmykToRgb(const JSAMPLE* p) {
  unsigned k = p[3];
  unsigned r = p[0] * k / 255, g = p[1] * k / 255, b = p[2] * k / 255;
  return r << 16 | g << 8 | b;
}

}  // namespace

bool DecodeJpegPixels(std::span<const uint8_t> bytes, PixelSink& sink, DecodeBudget& budget) {
  jpeg_decompress_struct info{};
  ErrorManager err{};
  jpeg_progress_mgr progress{};
  progress.progress_monitor = OnProgress;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  info.client_data = &budget;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    throw EInvalidGraphic(std::string("JPEG image is not valid: ") + err.message);
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = static_cast<long>(budget.Limit());
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  const int64_t width = info.image_width, height = info.image_height;
  if (!PictureFits(width, height, 1, budget.Room())) {
    jpeg_destroy_decompress(&info);
    CheckPictureFits(width, height, "JPEG");
  }
  jpeg_start_decompress(&info);
  uint32_t* dest = nullptr;
  try {
    dest = sink.Pixels(static_cast<int>(width), static_cast<int>(height));
  } catch (...) {
    jpeg_destroy_decompress(&info);
    throw;
  }
  JSAMPARRAY row = cmyk ? info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                 static_cast<JDIMENSION>(width * 4), 1)
                        : nullptr;
  while (info.output_scanline < info.output_height) {
    uint32_t* line = dest + static_cast<size_t>(info.output_scanline) * width;
    JSAMPROW target = cmyk ? row[0] : reinterpret_cast<JSAMPROW>(line);
    jpeg_read_scanlines(&info, &target, 1);
    if (cmyk)
      for (int64_t x = 0; x < width; ++x) line[x] = CmykToRgb(&row[0][x * 4]);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return err.cutOff;
}

}  // namespace kolomir
