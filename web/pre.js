// The page's side of the game, run before it starts (linked into royal-feast.js with --pre-js).
//
// - The URL's query parameters become the game's command-line options: only those named here, each
//   value checked and passed as one argument, so a link cannot name a file or add an option.
// - The data folder (/data) lives on IndexedDB: read back before the game's first frame, copied back
//   after every save (Module.rfPersist, called by the game).
(function () {
    "use strict";
    var query = new URLSearchParams(window.location.search);
    var args = ["--content", "/content", "--data-dir", "/data"];
    var language = null;

    function reject(name, value) {
        console.warn("royal-feast: the query parameter " + name + "=" + value + " is not understood; ignored");
    }
    function number(name, digits) {
        var value = query.get(name);
        if (new RegExp("^[0-9]{1," + digits + "}$").test(value)) args.push("--" + name, value);
        else reject(name, value);
    }
    query.forEach(function (value, name) {
        switch (name) {
        case "autoplay": // ?autoplay, or ?autoplay=novice
            if (value === "") args.push("--autoplay");
            else if (/^[a-z]{1,16}$/.test(value)) args.push("--autoplay=" + value);
            else reject(name, value);
            break;
        case "levels":
        case "frames":
            number(name, 9);
            break;
        case "seed": // the run's random seed, as the game prints it
            number(name, 10);
            break;
        case "dev": // the development keys; the Debug window only where the build has it
            args.push("--dev");
            break;
        case "lang": // ?lang=fr: the language the device would report
            if (/^[a-z]{2,3}([-_][A-Za-z]{2,4})?$/.test(value)) language = value.replace("-", "_");
            else reject(name, value);
            break;
        default:
            reject(name, value);
        }
    });
    Module["arguments"] = args;

    Module["preRun"] = Module["preRun"] || [];
    Module["preRun"].push(function () {
        performance.mark("rf-runtime-ready"); // downloaded and compiled
        if (language) ENV["LANG"] = language + ".UTF-8";
        FS.mkdir("/data");
        FS.mount(IDBFS, {}, "/data");
        addRunDependency("rf-saved-data");
        FS.syncfs(true, function (error) {
            // Without IndexedDB (a private window) the game plays on and forgets at the reload.
            if (error) console.warn("royal-feast: the saved data cannot be read from the browser: " + error);
            performance.mark("rf-saved-data-read");
            removeRunDependency("rf-saved-data");
        });
    });

    // One copy to IndexedDB at a time; saves made meanwhile ride on one more copy after it.
    var copying = false;
    var again = false;
    Module["rfSavesKept"] = 0; // copies finished, for whoever waits for a save to be kept
    Module["rfPersistIdle"] = function () {
        return !copying && !again;
    };
    Module["rfPersist"] = function () {
        if (copying) {
            again = true;
            return;
        }
        copying = true;
        FS.syncfs(false, function (error) {
            copying = false;
            if (error) console.error("royal-feast: the saved data cannot be kept in the browser: " + error);
            else Module["rfSavesKept"]++;
            if (again) {
                again = false;
                Module["rfPersist"]();
            }
        });
    };
})();
