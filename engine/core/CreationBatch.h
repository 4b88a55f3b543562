#pragma once

namespace engine {

// While a batch is open, Awake of newly added components waits until the
// outermost batch closes, so that every object of a scene or template exists
// before the first Awake runs. Objects created by those Awake calls open
// their own batches and are fully awake when their creator continues.
class CreationBatch {
public:
    CreationBatch();
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;
};

} // namespace engine
