// A PC for the benchmarks: the virtual clock, a display that shows graphics,
// the graphics files of the build.
#pragma once

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/graph/graph.h"
#include "platform/host.h"

namespace bench {

class GraphicsHost final : public platform::Host {
  public:
    void pump(platform::PumpEvent) override {}
    void waitForInput(int) override {}
    bool canShowGraphics() const override { return true; }
};

struct Adapter {
    const char* name;
    int driver, mode;
};
inline constexpr Adapter kAdapters[] = {
    {"CGA", graph::Cga, graph::CgaHi},
    {"Hercules", graph::HercMono, graph::HercMonoHi},
    {"ATT400", graph::Att400, graph::Att400Hi},
    {"VGA", graph::Vga, graph::VgaHi},
};

inline void freshPc() {
    static GraphicsHost host;
    platform::resetAll();
    pctime::useVirtualClock({});
    platform::attachHost(&host);
    dos::setGraphicsFilesDirectory(ZAMO_BUILD_DATA_DIR);
}

}  // namespace bench
