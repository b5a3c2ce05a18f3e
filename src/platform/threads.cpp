#include "platform/threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <vector>

void SleepMs(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

namespace {

// The workers wait for a job; a job is a function and a count of parts taken one by one from
// an atomic counter by the workers it asks for and by the calling thread.
class Pool {
public:
    explicit Pool(unsigned n)
    {
        for (unsigned i = 0; i < n; ++i) traade_.emplace_back([this, i] { Arbejd(i); });
    }
    ~Pool()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            stop_ = true;
        }
        start_.notify_all();
        for (std::thread& t : traade_) t.join();
    }
    unsigned Antal() const { return unsigned(traade_.size()); }

    void Koer(size_t parts, unsigned hjaelpere, const std::function<void(size_t)>& f)
    {
        std::lock_guard<std::mutex> job(jobLaas_);   // one job at a time
        {
            std::lock_guard<std::mutex> l(m_);
            f_ = &f;
            parts_ = parts;
            naeste_.store(0, std::memory_order_relaxed);
            hjaelpere_ = hjaelpere;
            aktive_ = hjaelpere;
            ++generation_;
        }
        start_.notify_all();
        Tag();
        std::unique_lock<std::mutex> l(m_);
        faerdig_.wait(l, [&] { return aktive_ == 0; });
        f_ = nullptr;
    }

private:
    void Tag()
    {
        for (size_t i; (i = naeste_.fetch_add(1, std::memory_order_relaxed)) < parts_;) (*f_)(i);
    }
    void Arbejd(unsigned nr)
    {
        uint64_t set = 0;
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            start_.wait(l, [&] { return stop_ || generation_ != set; });
            if (stop_) return;
            set = generation_;
            if (nr >= hjaelpere_) continue;
            l.unlock();
            Tag();
            l.lock();
            if (--aktive_ == 0) faerdig_.notify_all();
        }
    }

    std::mutex jobLaas_;
    std::mutex m_;
    std::condition_variable start_, faerdig_;
    std::vector<std::thread> traade_;
    const std::function<void(size_t)>* f_ = nullptr;
    size_t parts_ = 0;
    std::atomic<size_t> naeste_{0};
    unsigned hjaelpere_ = 0, aktive_ = 0;
    uint64_t generation_ = 0;
    bool stop_ = false;
};

Pool& ThePool()
{
    static Pool pool(ParallelWorkers());
    return pool;
}

}  // namespace

unsigned ParallelWorkers()
{
    const unsigned n = std::thread::hardware_concurrency();
    return std::min(n > 1 ? n - 1 : 0u, 7u);
}

void RunParallel(size_t parts, unsigned threads, const std::function<void(size_t)>& f)
{
    const unsigned hjaelpere = std::min({threads > 0 ? threads - 1 : 0u, ParallelWorkers(),
                                         unsigned(parts > 0 ? std::min<size_t>(parts - 1, 64) : 0)});
    if (hjaelpere == 0) {
        for (size_t i = 0; i < parts; ++i) f(i);
        return;
    }
    ThePool().Koer(parts, hjaelpere, f);
}
