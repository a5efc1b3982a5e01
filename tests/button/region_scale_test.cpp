#include <gtest/gtest.h>

#include "button/region.h"

namespace kolomir::button {
namespace {

// Shared edges stay shared and nothing is left between neighbours at any factor.
TEST(RegionScale, EveryEdgeScalesAlikeSoNeighboursStayJoined) {
  const std::vector<Rect> shape{{0, 0, 3, 1}, {0, 1, 1, 3}, {1, 1, 3, 3}, {5, 5, 6, 6}};
  struct Case {
    int to, from;
    std::vector<Rect> scaled;
  } cases[] = {
      {96, 96, shape},
      {144, 96, {{0, 0, 5, 2}, {0, 2, 2, 5}, {2, 2, 5, 5}, {8, 8, 9, 9}}},
      {192, 96, {{0, 0, 6, 2}, {0, 2, 2, 6}, {2, 2, 6, 6}, {10, 10, 12, 12}}},
      {144, 192, {{0, 0, 2, 1}, {0, 1, 1, 2}, {1, 1, 2, 2}, {4, 4, 5, 5}}},  // an @2x mask at 150 %
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleRects(shape, c.to, c.from), c.scaled) << c.to;
}

}  // namespace
}  // namespace kolomir::button
