// The page view when memory runs out: every allocation of a load made to fail in turn, a layout
// that fails on a width change, and a picture that decodes but cannot become a bitmap.
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "base/picture_budget.h"
#include "html/view/page_pictures_win32.h"
#include "support/failing_allocations.h"
#include "support/hostile_pictures.h"
#include "support/picture_files_win32.h"
#include "support/message_boxes_win32.h"
#include "view_fixture_win32.h"

namespace kolomir::test {
namespace {

// A solid PNG that is small on disc and large decoded (width x height x 4 bytes).
std::string SolidPng(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0x80);
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &length);
  std::string bytes(reinterpret_cast<const char*>(png), static_cast<size_t>(length));
  STBIW_FREE(png);
  return bytes;
}

// Resident memory: decoded pixels are written, so pixels left behind stay resident. (Wine has no
// figure for private bytes.)
size_t ResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
}

size_t PeakBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

class ViewFailures : public ViewTest {
 protected:
  // Gives the view a width it did not have just before: the page is laid out again.
  void Nudge() {
    nudges_ = (nudges_ + 1) % 4;
    SetWindowPos(view_->handle(), nullptr, 0, 0, kWidth - 10 * nudges_, kHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  int nudges_ = 0;
};

// Whatever allocation fails, the load either shows the new page or leaves the old one, and the
// view goes on working: it lays out on a width change, paints, and loads again.
TEST_F(ViewFailures, EveryAllocationFailureWhileLoadingLeavesAWorkingView) {
  dir_.Write("pic.png", SolidPng(8, 8));
  std::string a = Write("a.htm", LongPage(30));
  std::string b = Write("b.htm",
                        "<html><body><h1>B</h1><img src=pic.png><table><tr><td>x"
                        "<td>y</table><p>" +
                            std::string(200, 'b') + "</body></html>");
  view_->LoadPage(a);
  int failures = 0;
  for (int n = 1; n < 100000; ++n) {
    FailAllocation(n);
    try {
      view_->LoadPage(b);
    } catch (...) {
    }
    if (DisarmAllocationFailure()) break;  // the whole load ran without reaching allocation n
    ++failures;
    const std::string shown = view_->CurrentFile();
    ASSERT_TRUE(shown == a || shown == b) << n << ": " << shown;
    int layouts = view_->LayoutCount();
    Nudge();
    ASSERT_GT(view_->LayoutCount(), layouts) << "no layout after failing allocation " << n;
    UpdateWindow(view_->handle());
    view_->SetScrollPosition(1 << 20);
    EXPECT_GE(view_->ScrollPosition(), 0);
    if (shown == b) view_->LoadPage(a);
  }
  EXPECT_GT(failures, 20);
  view_->LoadPage(b);
  EXPECT_EQ(view_->CurrentFile(), b);
}

// A layout that fails on a width change (out of memory) is reported; the page stays, and the
// next width change or load lays out again.
TEST_F(ViewFailures, ALayoutThatFailsOnAWidthChangeIsReportedAndTheViewRecovers) {
  std::string a = Write("a.htm", LongPage(30));
  std::string b = Write("b.htm", LongPage(5));
  view_->LoadPage(a);
  BoxWatcher boxes;
  int layouts = view_->LayoutCount();
  FailAllocation(1);
  Nudge();
  EXPECT_FALSE(DisarmAllocationFailure());
  ASSERT_TRUE(boxes.WaitFor(1));
  EXPECT_EQ(boxes.Boxes()[0].text, L"Out of memory.");
  EXPECT_EQ(view_->LayoutCount(), layouts);
  Nudge();
  EXPECT_GT(view_->LayoutCount(), layouts);
  view_->LoadPage(b);
  EXPECT_EQ(view_->CurrentFile(), b);
  EXPECT_GT(view_->LayoutCount(), layouts + 1);
}

// stb_image's pixels must be freed when making the bitmaps fails: a reload ("r") of a page with
// such a picture must not take memory each time.
TEST(PagePictureDecoding, APictureThatCannotBecomeABitmapLeavesNoMemoryBehind) {
  TempDir dir;
  dir.Write("big.png", SolidPng(1024, 1024));  // 4 MB decoded
  std::string path = dir.dir() + "big.png";
  ASSERT_NE(html::LoadPagePicture(path), nullptr);
  size_t before = ResidentBytes();
  int failures = 0;
  for (int round = 0; round < 3; ++round) {
    for (int n = 1; n < 1000; ++n) {
      FailAllocation(n);
      auto picture = html::LoadPagePicture(path);
      if (DisarmAllocationFailure()) break;
      EXPECT_EQ(picture, nullptr);
      ++failures;
    }
  }
  EXPECT_GT(failures, 3);
  size_t after = ResidentBytes();
  EXPECT_LT(after, before + 8 * 1024 * 1024) << "grew by " << (after - before) / 1024 << " KB";
}

// A page naming every hostile picture: each shows as missing, and the process's peak memory
// grows by less than one picture's budget (its decoder and its pixels) while the view loads it.
TEST_F(ViewTest, HostilePicturesShowAsMissingWithinThePictureBudget) {
  std::string page = "<body>";
  int n = 0;
  for (const HostilePicture& picture : HostilePictures()) {
    const std::string name = "hostile" + std::to_string(n++);
    Write(name, std::string(picture.bytes.begin(), picture.bytes.end()));
    page += "<img src=\"" + name + "\" alt=\"" + picture.name + "\">";
  }
  Write("fine.png", SolidPng(64, 64));
  page += "<img src=\"fine.png\"></body>";
  const size_t before = PeakBytes();
  view_->LoadPage(Write("hostile.htm", page));
  Shot();
  const size_t grew = PeakBytes() - before;
  EXPECT_LT(grew, static_cast<size_t>(kDecoderBytes + kPictureBytes)) << grew / 1024 << " KB";
  n = 0;
  for (const HostilePicture& picture : HostilePictures()) {
    EXPECT_EQ(html::LoadPagePicture(Write("again" + std::to_string(n++), std::string(
                  picture.bytes.begin(), picture.bytes.end()))), nullptr) << picture.name;
  }
  EXPECT_NE(html::LoadPagePicture(Write("fine2.png", SolidPng(64, 64))), nullptr);
}

// The pictures of one page keep 256 MB at most: four of 64 MB fill it, a fifth and any small
// one after them are missing; another page starts afresh.
TEST(PagePictureDecoding, APagesPicturesKeepWithinTheirBudget) {
  TempDir dir;
  const std::vector<uint8_t> big = MakeBmp(4096, 4096, 0x336699);  // 64 MB of pixels
  const std::string bigPath = dir.Write("big.bmp", std::string(big.begin(), big.end())).string();
  const std::string smallPath = dir.Write("small.png", SolidPng(8, 8)).string();
  auto resolve = [&](const std::string& src) { return src[0] == 'b' ? bigPath : smallPath; };
  html::PagePictures page(resolve, true);
  for (const char* src : {"b1", "b2", "b3", "b4"}) EXPECT_NE(page.Find(src), nullptr) << src;
  EXPECT_EQ(page.Find("b5"), nullptr);
  EXPECT_EQ(page.Find("s1"), nullptr);
  html::PagePictures next(resolve, true);
  EXPECT_NE(next.Find("s1"), nullptr);
  EXPECT_NE(next.Find("b1"), nullptr);
}

}  // namespace
}  // namespace kolomir::test
