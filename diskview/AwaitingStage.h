#pragma once

namespace hvdv {

// What an operation that holds its object busy still waits for before it shows progress: the
// user's answer in its dialog or question, or (the user has answered and its engine call has
// begun) the engine's first progress. The status reads "awaiting an answer" at both stages; a
// close counts the operation as running from the second on (CDiskView::RunningOperations).
enum class Awaiting { Nothing = 0, Answer = 1, FirstProgress = 2 };

} // namespace hvdv
