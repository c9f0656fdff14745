? "the source ran"
