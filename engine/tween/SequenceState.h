#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenState.h"

namespace eng {

// Tweens and callbacks placed on one timeline. Items at the same moment run in the order
// they were added; a callback runs once each time play passes its moment going forward.
class SequenceState : public TweenState {
public:
    // `tween` must not have started; its delay becomes part of its place on the timeline.
    void Append(std::shared_ptr<TweenState> tween);
    void Join(std::shared_ptr<TweenState> tween);  // alongside the last tween placed
    void Insert(double time, std::shared_ptr<TweenState> tween);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> fn);
    void InsertCallback(double time, std::function<void()> fn);

protected:
    void Render(double from, double to) override;
    void Rewind() override { RenderBackward(0); }

private:
    struct Item {
        double start;
        std::shared_ptr<TweenState> tween;  // or
        std::function<void()> callback;
    };

    void Place(double start, std::shared_ptr<TweenState> tween);
    std::vector<double> Breakpoints(double from, double to) const;
    void RenderForward(double from, double to);
    void RenderBackward(double to);

    std::vector<Item> _items;
    double _end = 0;        // where Append places the next item
    double _lastStart = 0;  // where Join places the next item
};

}  // namespace eng
