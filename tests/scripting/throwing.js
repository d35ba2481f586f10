function main() {
    var unused = 1;
    throw new Error("boom");
}
