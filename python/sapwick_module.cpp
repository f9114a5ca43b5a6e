// sapwick._sapwick, the compiled half of the Python module `sapwick` (sapwick/__init__.py says
// what each call does). Every call lets go of the interpreter lock while the document is read,
// optimized and stored, so that threads optimize documents side by side.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "batch_run.h"
#include "document_calls.h"
#include "sapwick/pipeline/level_names.h"
#include "sapwick/version.h"

namespace py = pybind11;

namespace sapwick::python {

namespace {

// What a call hands back: the optimized bytes (or the file they were written to) and the four
// figures of the command line's --stats.
struct Result {
    py::object data = py::none();    // bytes, or None when the result was written to a file
    py::object output = py::none();  // the file written, or None
    std::int64_t bytesBefore = 0;
    std::int64_t bytesAfter = 0;
    std::int64_t tagsBefore = 0;
    std::int64_t tagsAfter = 0;
};

// Messages and paths hold the file names as the system gives them, which need not be UTF-8:
// they are decoded as Python decodes file names (os.fsdecode), so that any name survives.
py::str NativeText(const std::string& text) {
    return py::reinterpret_steal<py::str>(
        PyUnicode_DecodeFSDefaultAndSize(text.data(), static_cast<Py_ssize_t>(text.size())));
}

FormattingLevel LevelArgument(const std::string& name) {
    if (const std::optional<FormattingLevel> level = LevelNamed(name)) return *level;
    throw py::value_error(UnknownLevelText(name));
}

// The exception a failed outcome raises: OSError(errno, why, file) for a file the system
// refused, which Python makes FileNotFoundError, PermissionError, IsADirectoryError... by the
// errno, as its own calls do; sapwick.Error(message) for a document that could not be optimized
// or stored.
py::object ErrorOf(const Outcome& outcome, const py::object& documentError) {
    if (outcome.failure == Failure::File) {
        const py::object number =
            outcome.errorNumber != 0 ? py::object(py::int_(outcome.errorNumber)) : py::none();
        return py::handle(PyExc_OSError)(number, NativeText(outcome.message),
                                         NativeText(outcome.file.string()));
    }
    return documentError(NativeText(outcome.message));
}

Result ResultOf(const Outcome& outcome) {
    Result result;
    if (outcome.output.empty()) {
        result.data = py::bytes(outcome.text);
    } else {
        result.output = NativeText(outcome.output.string());
    }
    result.bytesBefore = outcome.figures.bytesBefore;
    result.bytesAfter = outcome.figures.bytesAfter;
    result.tagsBefore = outcome.figures.tagsBefore;
    result.tagsAfter = outcome.figures.tagsAfter;
    return result;
}

// The outcome as Python sees it: its warnings issued, then its failure raised or its Result.
Result ToResult(const Outcome& outcome, const py::object& documentError) {
    // Level 2: the warning names the caller of sapwick.optimize, not the module itself.
    const py::object warn = py::module_::import("warnings").attr("warn");
    for (const std::string& warning : outcome.warnings) {
        warn(NativeText(warning), py::handle(PyExc_UserWarning), 2);
    }
    if (outcome.failure != Failure::None) {
        const py::object error = ErrorOf(outcome, documentError);
        PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
        throw py::error_already_set();
    }
    return ResultOf(outcome);
}

// A batch's records as Python iterates them: (index, Result or None, exception or None,
// warnings), in the order of the documents; the run's threads stop when it is closed or goes.
class BatchRecords {
  public:
    BatchRecords(std::unique_ptr<BatchRun> run, py::object documentError)
        : run_(std::move(run)), documentError_(std::move(documentError)) {}

    py::tuple Next() {
        if (!run_) throw py::stop_iteration();
        Outcome outcome;
        std::size_t index = 0;
        for (;;) {
            BatchRun::Wait waited;
            {
                const py::gil_scoped_release unlocked;
                waited = run_->Next(std::chrono::milliseconds(100), outcome, index);
            }
            if (waited == BatchRun::Wait::Ready) break;
            if (waited == BatchRun::Wait::Over) throw py::stop_iteration();
            // Ctrl-C reaches a program that waits for a long document.
            if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        }
        py::list warnings;
        for (const std::string& warning : outcome.warnings)
            warnings.append(NativeText(warning));
        if (outcome.failure != Failure::None) {
            return py::make_tuple(index, py::none(), ErrorOf(outcome, documentError_),
                                  py::tuple(warnings));
        }
        return py::make_tuple(index, ResultOf(outcome), py::none(), py::tuple(warnings));
    }

    void Close() {
        if (!run_) return;
        const py::gil_scoped_release unlocked;
        run_.reset();
    }

  private:
    std::unique_ptr<BatchRun> run_;
    py::object documentError_;
};

py::tuple ResultState(const Result& result) {
    return py::make_tuple(result.data, result.output, result.bytesBefore, result.bytesAfter,
                          result.tagsBefore, result.tagsAfter);
}

Result ResultFromState(const py::tuple& state) {
    if (state.size() != 6) throw py::value_error("not the state of a sapwick.Result");
    Result result;
    result.data = state[0];
    result.output = state[1];
    result.bytesBefore = state[2].cast<std::int64_t>();
    result.bytesAfter = state[3].cast<std::int64_t>();
    result.tagsBefore = state[4].cast<std::int64_t>();
    result.tagsAfter = state[5].cast<std::int64_t>();
    return result;
}

std::string ResultRepr(const Result& result) {
    const std::string where = result.output.is_none()
                                  ? "data=<" + std::to_string(py::len(result.data)) + " bytes>"
                                  : "output=" + py::repr(result.output).cast<std::string>();
    return "sapwick.Result(" + where + ", bytes_before=" + std::to_string(result.bytesBefore) +
           ", bytes_after=" + std::to_string(result.bytesAfter) +
           ", tags_before=" + std::to_string(result.tagsBefore) +
           ", tags_after=" + std::to_string(result.tagsAfter) + ")";
}

}  // namespace

}  // namespace sapwick::python

PYBIND11_MODULE(_sapwick, module) {
    using namespace sapwick;
    using namespace sapwick::python;
    module.doc() = "The compiled half of the module sapwick.";
    module.attr("__version__") = SAPWICK_VERSION;
    const py::object documentError = py::reinterpret_steal<py::object>(PyErr_NewExceptionWithDoc(
        "sapwick.Error", "A document that could not be optimized or stored.", nullptr, nullptr));
    module.attr("Error") = documentError;

    py::class_<Result>(module, "Result", "An optimized document and its figures.")
        .def_readonly("data", &Result::data, "The optimized document (bytes), or None.")
        .def_readonly("output", &Result::output, "The file the result was written to, or None.")
        .def_readonly("bytes_before", &Result::bytesBefore)
        .def_readonly("bytes_after", &Result::bytesAfter)
        .def_readonly("tags_before", &Result::tagsBefore)
        .def_readonly("tags_after", &Result::tagsAfter)
        .def("__repr__", &ResultRepr)
        .def(py::pickle(&ResultState, &ResultFromState));

    module.def(
        "optimize",
        [documentError](const py::object& data, const std::string& level) {
            // Named by its type alone: a document in the message would be the whole document.
            if (!PyBytes_Check(data.ptr())) {
                throw py::type_error("sapwick.optimize takes the document as bytes, not " +
                                     std::string(Py_TYPE(data.ptr())->tp_name) +
                                     " (read the file with open(path, \"rb\"))");
            }
            const FormattingLevel chosen = LevelArgument(level);
            char* bytes = nullptr;
            Py_ssize_t size = 0;
            if (PyBytes_AsStringAndSize(data.ptr(), &bytes, &size) != 0) {
                throw py::error_already_set();
            }
            Outcome outcome;
            {
                // The bytes object cannot change, and the caller holds it until the call ends.
                const py::gil_scoped_release unlocked;
                outcome =
                    OptimizeBytes(std::string_view(bytes, static_cast<std::size_t>(size)), chosen);
            }
            return ToResult(outcome, documentError);
        },
        py::arg("data"), py::arg("level") = "approximate");

    module.def(
        "optimize_file",
        [documentError](const std::filesystem::path& path,
                        const std::optional<std::filesystem::path>& outDir,
                        const std::string& level) {
            const FormattingLevel chosen = LevelArgument(level);
            Outcome outcome;
            {
                const py::gil_scoped_release unlocked;
                outcome =
                    outDir ? OptimizeFileInto(path, *outDir, chosen) : OptimizeFile(path, chosen);
            }
            return ToResult(outcome, documentError);
        },
        py::arg("path"), py::arg("out_dir") = py::none(), py::arg("level") = "approximate");

    py::class_<BatchRecords>(module, "BatchRecords",
                             "The records of a batch, in the order of its documents.")
        .def("__iter__", [](py::object self) { return self; })
        .def("__next__", &BatchRecords::Next)
        .def("close", &BatchRecords::Close);

    module.def(
        "optimize_files",
        [documentError](
            const std::vector<
                std::pair<std::filesystem::path, std::optional<std::filesystem::path>>>& documents,
            const std::string& level, unsigned jobs) {
            const FormattingLevel chosen = LevelArgument(level);
            std::vector<BatchItem> items;
            items.reserve(documents.size());
            for (const auto& [path, outDir] : documents)
                items.push_back({path, outDir});
            std::unique_ptr<BatchRun> run;
            {
                // The batch rules ask the system about every document.
                const py::gil_scoped_release unlocked;
                run = std::make_unique<BatchRun>(std::move(items), chosen, jobs);
            }
            return std::make_unique<BatchRecords>(std::move(run), documentError);
        },
        py::arg("documents"), py::arg("level"), py::arg("jobs"));
}
