#pragma once
#include <functional>
#include <string>

namespace eng {
class AdService;
}

// The rewarded video that buys a continue: keeps one loaded and tells once, per showing,
// whether it was watched to the end. A refused, failed or unready video counts as not watched.
class ContinueAd {
public:
    ContinueAd(eng::AdService& ads, std::string unit);
    ~ContinueAd();
    ContinueAd(const ContinueAd&) = delete;
    ContinueAd& operator=(const ContinueAd&) = delete;

    void Load();
    bool IsLoaded() const;
    void Show(std::function<void(bool isAward)> done);

private:
    void Finish(bool isAward);

    eng::AdService& _ads;
    std::string _unit;
    std::function<void(bool)> _done;
    bool _earned = false;
};
