// The pictures and the icon live in this library's Qt resources.
