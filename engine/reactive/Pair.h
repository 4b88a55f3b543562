#pragma once

namespace engine {

// Two consecutive values of a stream (see IObservable::Pairwise).
template <class T> struct Pair {
    T Previous;
    T Current;
};

} // namespace engine
