// sapwick._sapwick, the compiled half of the Python module `sapwick` (sapwick/__init__.py says
// what each call does). Every call lets go of the interpreter lock while the document is read,
// optimized and stored, so that threads optimize documents side by side.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <optional>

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

[[noreturn]] void Raise(PyObject* type, const py::object& value) {
    PyErr_SetObject(type, value.ptr());
    throw py::error_already_set();
}

FormattingLevel LevelArgument(const std::string& name) {
    if (const std::optional<FormattingLevel> level = LevelNamed(name)) return *level;
    throw py::value_error(UnknownLevelText(name));
}

// The outcome as Python sees it: its warnings issued, then its failure raised or its Result.
Result ToResult(const Outcome& outcome, const py::object& documentError) {
    // Level 2: the warning names the caller of sapwick.optimize, not the module itself.
    const py::object warn = py::module_::import("warnings").attr("warn");
    for (const std::string& warning : outcome.warnings) {
        warn(NativeText(warning), py::handle(PyExc_UserWarning), 2);
    }
    switch (outcome.failure) {
        case Failure::None:
            break;
        case Failure::Unreadable:
            // OSError(errno, text) becomes FileNotFoundError, PermissionError... by the errno.
            if (outcome.errorNumber != 0) {
                Raise(PyExc_OSError,
                      py::make_tuple(outcome.errorNumber, NativeText(outcome.message)));
            }
            Raise(PyExc_OSError, NativeText(outcome.message));
        case Failure::Document:
            Raise(documentError.ptr(), NativeText(outcome.message));
    }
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
        [documentError](const py::bytes& data, const std::string& level) {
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
}
