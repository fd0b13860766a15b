#pragma once

#include "platform/services/Storage.h"

#include <exception>

#include <sys/resource.h>

namespace test {

// While it lives, the process can open no new file (every open fails with EMFILE), which makes a
// save fail even for a user whom permissions would not stop.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        WarmUpTypeChecks();
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFreeDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    // The undefined-behaviour sanitizer checks an object's dynamic type through a pipe the first
    // time it meets that type; with no descriptor left it would take a good error for a broken
    // object. Throwing the storage error once beforehand fills its cache.
    static void WarmUpTypeChecks() {
        try {
            throw engine::StorageError("warm-up");
        } catch (const std::exception& e) {
            (void)e.what();
        }
    }

    rlimit saved_{};
};

} // namespace test
