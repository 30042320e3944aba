#pragma once

#include <string>
#include <vector>

namespace bench {

/// Times the calls into the GL driver that do its heavy work (draws, clears, copies and uploads), in CPU time of the
/// calling thread, and notes the programs that are linked. `Install` replaces the library's entry points, before or
/// after a context exists; nothing undoes it, so a process that installs it keeps it.
class GlTimer {
public:
    struct Stage {
        unsigned type = 0;
        std::string source;
    };
    using Program = std::vector<Stage>;

    enum class Draws {
        Timed,
        /// Not carried out: their time would not count, and a software driver shades vertices on the calling thread.
        Skipped,
    };

    static void Install(Draws draws = Draws::Timed);

    /// Seconds of this thread's CPU time spent inside the timed calls since the start.
    static double DriverSeconds();

    /// Every program linked since the start, each with its stages in the order attached.
    static const std::vector<Program>& LinkedPrograms();
};

/// Seconds of CPU time of the calling thread, and of the whole process.
double ThreadSeconds();
double ProcessSeconds();

}  // namespace bench
