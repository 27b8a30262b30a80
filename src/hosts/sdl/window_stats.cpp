#include "hosts/sdl/window_stats.h"

#include <sys/resource.h>

#include <cstdio>

namespace sdlhost {

bool writeWindowStats(const std::string& path, const WindowStats& stats) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(f, "renderer %s\n", stats.renderer.c_str());
    std::fprintf(f, "refresh_hz %d\n", stats.refreshHz);
    std::fprintf(f, "frames %llu\n", static_cast<unsigned long long>(stats.frames));
    std::fprintf(f, "keys_timed %llu\n", static_cast<unsigned long long>(stats.keysTimed));
    std::fprintf(f, "key_to_frame_mean_ms %.2f\n", stats.keyToFrameMeanMs);
    std::fprintf(f, "key_to_frame_median_ms %.2f\n", stats.keyToFrameMedianMs);
    std::fprintf(f, "key_to_frame_max_ms %.2f\n", stats.keyToFrameMaxMs);
    std::fprintf(f, "peak_rss_kb %ld\n", usage.ru_maxrss);
    std::fprintf(f, "cpu_user_ms %ld\n",
                 usage.ru_utime.tv_sec * 1000L + usage.ru_utime.tv_usec / 1000L);
    std::fprintf(f, "cpu_system_ms %ld\n",
                 usage.ru_stime.tv_sec * 1000L + usage.ru_stime.tv_usec / 1000L);
    return std::fclose(f) == 0;
}

}  // namespace sdlhost
