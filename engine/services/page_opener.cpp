/*
 * Starts an opener for each page and polls its watch once a frame, so not_shown runs on the main
 * loop and not on the thread that waits for the opener.
 */
#include "engine/services/page_opener.hpp"

namespace eng {

void PageOpener::open(const std::string& page, std::function<void()> not_shown) {
    auto watch = std::make_shared<std::atomic<OpenerEnd>>(OpenerEnd::running);
    if (page.starts_with('/'))
        open_file(page, watch);
    else
        open_url(page, watch);
    pending_.push_back({std::move(watch), std::move(not_shown)});
}

void PageOpener::check() {
    if (pending_.empty()) return;
    std::vector<std::function<void()>> failed;
    std::erase_if(pending_, [&](const Pending& p) {
        const OpenerEnd end = *p.watch;
        if (end == OpenerEnd::failed && p.not_shown) failed.push_back(p.not_shown);
        return end != OpenerEnd::running;
    });
    // Run after the erase, because a callback that calls open() would grow pending_ while erase_if
    // walks it.
    for (const auto& run : failed)
        run();
}

} // namespace eng
