/*
 * Gathers the run's figures and the process's own resource use into one text, a name and its
 * values on each line, and hands it to replaceFile, whose result is returned. The median is worked
 * out here from the single key times; the means and maxima come ready in stats.
 */
#include "hosts/sdl/window_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/replace_file.h"

namespace sdlhost {
namespace {

__attribute__((format(printf, 2, 3))) void append(std::string& text, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the full length even when it cut the text: for a 300-character line n is
    // 300, and the 255 characters that fit are taken.
    if (n > 0) text.append(line, std::min(static_cast<std::size_t>(n), sizeof line - 1));
}

// The median of the keys kept, worked out once, when the figures are written.
double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    // Puts just the middle element in its place. For an even count that is the upper of the two:
    // 10, 20, 30, 40 gives 30.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

bool writeWindowStats(const std::string& path, const WindowStats& stats) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::string text;
    append(text, "renderer %s\n", stats.renderer.c_str());
    append(text, "refresh_hz %d\n", stats.refreshHz);
    append(text, "frames %llu\n", static_cast<unsigned long long>(stats.frames));
    append(text, "keys_timed %llu\n", static_cast<unsigned long long>(stats.keysTimed));
    append(text, "key_to_frame_mean_ms %.2f\n", stats.keyToFrameMeanMs);
    append(text, "key_to_frame_median_ms %.2f\n", medianOf(stats.keyToFrameMs));
    append(text, "key_to_frame_max_ms %.2f\n", stats.keyToFrameMaxMs);
    text += "key_to_frame_each_ms";
    // Each time is appended on its own, since the whole list could outgrow append's 256-byte line.
    for (const double ms : stats.keyToFrameMs) append(text, " %.2f", ms);
    text += "\n";
    append(text, "frame_mean_ms %.2f\n", stats.frameMeanMs);
    append(text, "frame_max_ms %.2f\n", stats.frameMaxMs);
    append(text, "first_program_frame_unix_us %lld\n",
           static_cast<long long>(stats.firstProgramFrameUnixUs));
    append(text, "peak_rss_kb %ld\n", usage.ru_maxrss);
    append(text, "cpu_user_ms %ld\n",
           usage.ru_utime.tv_sec * 1000L + usage.ru_utime.tv_usec / 1000L);
    append(text, "cpu_system_ms %ld\n",
           usage.ru_stime.tv_sec * 1000L + usage.ru_stime.tv_usec / 1000L);
    return platform::replaceFile(path, text);
}

}  // namespace sdlhost
