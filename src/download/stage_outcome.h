#pragma once

// How a stage of a download ended. A stage that did not finish has reported why in the pane.
enum class StageOutcome {
    done,    // the stage did its work; the run goes on
    stopped, // a stop was requested
    failed,  // the chip or the line failed it
};
