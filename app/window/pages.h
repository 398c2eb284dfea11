#pragma once
// The window's pages in their tab order, each with its title and the
// builder that makes its controls.

#include <array>
#include <cstddef>

#include "app/kit/page_placer.h"
#include "app/window/window_controls.h"
#include "core/date_time.h"

namespace paylog {

enum class Page { Pay, Grid, Settings, Usage, Stats, TaxYear };
inline constexpr std::size_t kPageCount = 6;

// What a builder is given: its page's place, the controls to fill in, the
// day the date box starts on and how many pages the window has.
struct PageBuild {
    const PagePlacer& placer;
    WindowControls& controls;
    DateTime today;
    int pageCount;
};

struct PageKind {
    Page page;
    const char* title;  // the tab's, UTF-8
    void (*build)(const PageBuild& build);
};

// In Page order: the entry of page p is at index p, as its tab is.
const std::array<PageKind, kPageCount>& pageKinds();

inline int tabIndex(Page page) { return static_cast<int>(page); }

}  // namespace paylog
